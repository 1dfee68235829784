// The pieces of start-up the game makes itself before its first frame: the
// surface textures with their mip levels and the splash screen's bus.
#include <benchmark/benchmark.h>

#include "engine/render/surface_textures.h"
#include "scenes/bus_picture.h"

namespace {

void surfaceTexturesWithMips(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto images = engine::generateSurfaceTextures(size);
        for (auto& image : images) {
            for (int s = size; s > 1; s /= 2) image = engine::halveTexture(image, s);
        }
        benchmark::DoNotOptimize(images);
    }
}
BENCHMARK(surfaceTexturesWithMips)->Arg(256)->Unit(benchmark::kMillisecond);

// At the size the splash shows it: pixel for pixel at 1920x1080.
void splashBusPicture(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::busPicture(630, 252));
}
BENCHMARK(splashBusPicture)->Unit(benchmark::kMillisecond);

}  // namespace
