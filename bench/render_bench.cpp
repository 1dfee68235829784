// One rendered frame of a view the size of a game level: 3,000 models (a
// level holds both maps, about 2,900 models, of which each camera sees a
// few hundred), the three small cameras (mirrors, mini map) and 60 labelled
// UI panels at 1280x720, every look of the default graphics quality on.
// Needs a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"` for
// Mesa's software renderer; without one the benchmarks are left out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/window_platform.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/frame_plan.h"
#include "engine/render/lighting.h"
#include "render/render_demo.h"

namespace {

void renderFrame(benchmark::State& state) {
    engine::World world;
    demo::buildDemoScene(world, {.boxes = static_cast<int>(state.range(0)), .materials = 20, .uiElements = static_cast<int>(state.range(1)), .extraCameras = state.range(2) != 0});
    engine::WindowOptions opts;
    opts.vsync = false;  // measure the work, not the display's refresh
    std::string why;
    auto platform = engine::makeWindowPlatform(opts, &why);
    if (!platform) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    platform->pollEvents(world);
    world.frame(1.f / 60.f);
    platform->render(world);  // first frame: shaders, text textures
    for (auto _ : state) {
        platform->pollEvents(world);
        platform->render(world);
    }
    const auto counts = platform->lastDrawCounts();
    state.counters["draws"] = static_cast<double>(counts.draws);
    state.counters["triangles"] = static_cast<double>(counts.triangles);
}

// The frame plan alone (gathering, culling and sorting every view's models
// into runs, the shadow's casters and fingerprint): the CPU side of a
// frame, no GL. Args: models.
void planGameSizedFrame(benchmark::State& state) {
    engine::World world;
    demo::buildDemoScene(world, {.boxes = static_cast<int>(state.range(0)), .materials = 20, .uiElements = 0, .extraCameras = true});
    world.frame(1.f / 60.f);
    engine::PlanInputs in;
    for (engine::Camera* c : world.findComponents<engine::Camera>())
        if (c->isActiveAndEnabled()) in.cameras.push_back(c);
    in.light = &world.system<engine::Lighting>();
    in.width = 1280, in.height = 720;
    std::vector<engine::DrawItem> items;
    engine::ShadowMemory shadowMemory;  // as the renderer keeps it
    in.shadowMemory = &shadowMemory;
    size_t runs = 0;
    for (auto _ : state) {
        items = engine::gatherDrawItems(world);
        in.items = &items;
        ++in.frame;
        const engine::FramePlan plan = engine::planFrame(in);
        runs = plan.views.empty() ? 0 : plan.views.front().opaque.size();
        benchmark::DoNotOptimize(plan.shadow.key);
    }
    state.counters["main_view_runs"] = static_cast<double>(runs);
}
BENCHMARK(planGameSizedFrame)->Arg(3000)->Unit(benchmark::kMillisecond);

// Args: models, UI panels, mini and mirror cameras on (1) or off. {3000, 60, 1}
// is a game level's load; the others split the cost.
const bool registered = [] {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "render benchmarks skipped: no display (run under xvfb-run -a)\n");
        return false;
    }
    benchmark::RegisterBenchmark("BM_RenderGameSizedFrame", renderFrame)
        ->Args({3000, 60, 1})
        ->Args({3000, 60, 0})
        ->Args({0, 0, 0})
        ->Args({3000, 0, 1})
        ->Args({0, 60, 0})
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace
