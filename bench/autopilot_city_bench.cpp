// A whole City level driven by the autopilot, traffic on, headless: how many
// simulated seconds run per wall-clock second (the display-less demo and the
// end-to-end tests live on this).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/console/game_registrations.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflect_hooks.h"
#include "engine/core/world.h"
#include "engine/store/memory_store.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"
#include "game/level_ui/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Drives City level `level` to the win panel; the simulated seconds it took.
double driveCityLevel(int level) {
    game::resetSharedGameData();
    game::SoundManager::ResetForNewRun();
    for (int n = 0; n < 4; ++n) {
        engine::prefs().setInt(game::keys::busSpeedKey(n), 45);
        engine::prefs().setInt(game::keys::busBrakeKey(n), 500);
    }
    game::sharedGameData().Cash = 1000;
    engine::World world;
    auto& director = world.create("GameManager").add<game::GameManager>();
    director.GameMode = 1;
    director.CityLevels = level;
    world.registerScene("GamePlay", scenes::buildGamePlayScene);
    world.loadScene("GamePlay");
    for (int i = 0; i < 2; ++i) world.frame(kFrame);
    std::string reply;
    if (!engine::console::hooks().autopilot.driveRoute(reply)) return 0.0;
    // At most 20 simulated minutes; the win panel slows time, so count to it.
    int frames = 0;
    for (; frames < 72000; ++frames) {
        world.frame(kFrame);
        auto* ui = game::UIManager::instance.get();
        if (ui && ui->WinPanel && ui->WinPanel->activeInHierarchy()) break;
    }
    game::SoundManager::ResetForNewRun();
    return frames * static_cast<double>(kFrame);
}

void autopilotCityLevel(benchmark::State& state) {
    engine::log::Quiet quiet;
    auto previous = engine::installPrefs(std::make_unique<engine::MemoryStore>());
    console::installAutopilotHooks();
    engine::random::seed(7);
    const int level = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        simulated += driveCityLevel(level);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["sim_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["x_realtime"] = benchmark::Counter(wall > 0 ? simulated / wall : 0.0);
    engine::installPrefs(std::move(previous));
}

}  // namespace

BENCHMARK(autopilotCityLevel)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);
