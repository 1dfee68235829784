// The whole headless game driving City level 5 to its win with the
// autopilot, as one process: start-up, both scenes' building and every
// simulated frame. Simulated seconds (1/60 s a frame, from the --stats line)
// per wall-clock second of the process; the figure scripts/bench_game.sh
// prints, here with the frames and the printed results to compare runs by.
// The goal is the median round's (a shared machine's noise spares the best).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/terminus_process.h"

namespace {
using Clock = std::chrono::steady_clock;

void headlessCityLevel5Process(benchmark::State& state) {
    const e2e::DataDir data;
    const std::vector<std::string> args = {"--headless",  "--stats", "--seed", "7", "--data-dir", data.path() + "/saves",
                                           "--start",     "MainMenu", "--mode", "1", "--level",    "4",
                                           "--bus",       "0",        "--script", e2e::scriptPath("drive_level")};
    double simulated = 0.0, wall = 0.0;
    std::vector<double> rates;
    long long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const e2e::Outcome run = e2e::run(args);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        std::filesystem::remove_all(data.path() + "/saves");
        const auto at = run.out.find("frames=");
        if (run.code != 0 || at == std::string::npos) {
            state.SkipWithError("the run did not win the level");
            break;
        }
        frames = std::stoll(run.out.substr(at + 7));
        simulated += static_cast<double>(frames) / 60.0;
        wall += seconds;
        rates.push_back(static_cast<double>(frames) / 60.0 / seconds);
        state.SetIterationTime(seconds);
        state.counters["cash"] = static_cast<double>(run.number("data.Cash"));
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["x_realtime"] = wall > 0.0 ? simulated / wall : 0.0;
    std::sort(rates.begin(), rates.end());
    const size_t n = rates.size();
    state.counters["best_x_realtime"] = n ? rates.back() : 0.0;
    state.counters["median_x_realtime"] = n ? (n % 2 ? rates[n / 2] : 0.5 * (rates[n / 2 - 1] + rates[n / 2])) : 0.0;
}
BENCHMARK(headlessCityLevel5Process)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
