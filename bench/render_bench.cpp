// One rendered frame of a busy view: 1,000 boxes in 20 materials and 100
// labelled UI panels at 1280x720. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24"` for Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "engine/render/window_platform.h"
#include "render/render_demo.h"

static void BM_RenderBusyFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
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
}
// Args: boxes, UI panels, mini and mirror cameras on (1) or off. {1000, 100, 0} is the
// target view; the others split the cost.
BENCHMARK(BM_RenderBusyFrame)->Args({1000, 100, 0})->Args({1000, 100, 1})->Args({0, 0, 0})->Args({1000, 0, 0})->Args({0, 100, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0)->Repetitions(3)->ReportAggregatesOnly(true);
