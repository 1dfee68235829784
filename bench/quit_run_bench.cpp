// The whole game quitting while the campaign picture decodes: a run that
// ends its script as soon as the decode is under way, timed from the line it
// prints then to the process's exit (the decode alone takes about 0.4 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "net/slow_picture.h"
#include "tests/e2e/served_sample_config.h"
#include "tests/e2e/terminus_process.h"

namespace {
using Clock = std::chrono::steady_clock;

void quitDuringSlowDecodeProcess(benchmark::State& state) {
    testing_support::ServedSampleConfig served(testing_support::slowPng());
    const e2e::DataDir data;
    const std::string script = data.path() + "/quit.script";
    std::ofstream(script) << "until MonetizationManager.PictureDecoding == true within 600\n"
                             "print MonetizationManager.PictureDecoding\n";
    const std::vector<std::string> args = {"--headless", "--config-url", served.url(), "--script", script,
                                           "--data-dir", data.path() + "/saves"};
    double worst = 0.0;
    for (auto _ : state) {
        std::optional<Clock::time_point> decoding;
        e2e::Launch launch;
        launch.onLine = [&](const std::string& line) {
            if (line == "MonetizationManager.PictureDecoding = true") decoding = Clock::now();
        };
        const e2e::Outcome run = e2e::run(args, launch);
        const auto ended = Clock::now();
        std::filesystem::remove_all(data.path() + "/saves");
        if (run.code != 0 || !decoding) {
            state.SkipWithError("the run did not quit during the decode");
            break;
        }
        const double seconds = std::chrono::duration<double>(ended - *decoding).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(quitDuringSlowDecodeProcess)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
