// Finding which meshes may leave out their back faces, and making the
// simpler copies the small views draw, as the model reader does for every
// mesh it reads: all the meshes of the four committed buses (the largest
// models, up to 8k triangles each).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/meshes.h"
#include "engine/render/model.h"

namespace {

std::vector<engine::MeshRef> busMeshes() {
    std::vector<engine::MeshRef> out;
    for (int b = 0; b < 4; ++b) {
        const std::string file = std::string(TERMINUS_SOURCE_DIR) + "/assets/models/bus_" + std::to_string(b) + ".glb";
        const engine::ModelLoad load = engine::loadModelFile(file);
        if (!load.model) continue;
        for (const engine::ModelNode& n : load.model->nodes)
            for (const engine::ModelPrimitive& p : n.primitives) out.push_back(p.mesh);
    }
    return out;
}

void closedMeshCheck(benchmark::State& state) {
    const std::vector<engine::MeshRef> meshes = busMeshes();
    if (meshes.empty()) {
        state.SkipWithError("no bus models under assets/models");
        return;
    }
    int64_t triangles = 0, closed = 0;
    for (const auto& m : meshes) triangles += static_cast<int64_t>(m->triangles()), closed += m->closed;
    for (auto _ : state)
        for (const auto& m : meshes) benchmark::DoNotOptimize(engine::closedOutward(m->vertices, m->indices));
    state.counters["meshes"] = static_cast<double>(meshes.size());
    state.counters["closed"] = static_cast<double>(closed);
    state.counters["triangles"] = static_cast<double>(triangles);
}

// What the simpler copies cost at load, and how many triangles they keep.
void coarseCopies(benchmark::State& state) {
    const std::vector<engine::MeshRef> meshes = busMeshes();
    if (meshes.empty()) {
        state.SkipWithError("no bus models under assets/models");
        return;
    }
    int64_t triangles = 0, kept = 0;
    for (const auto& m : meshes) {
        triangles += static_cast<int64_t>(m->triangles());
        kept += static_cast<int64_t>(m->coarse ? m->coarse->triangles() : m->triangles());
    }
    for (auto _ : state)
        for (const auto& m : meshes) benchmark::DoNotOptimize(engine::simplifiedCopy(*m));
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["coarse_triangles"] = static_cast<double>(kept);
}

}  // namespace

BENCHMARK(closedMeshCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(coarseCopies)->Unit(benchmark::kMillisecond);
