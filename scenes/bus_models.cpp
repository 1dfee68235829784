#include "scenes/bus_models.h"

#include <array>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {
namespace {
using engine::Color;
using engine::Vec3;

constexpr std::array<Vec3, kBusModels> kDims{{
    {2.5f, 3.1f, 10.5f},   // bus 0: short city bus
    {2.55f, 3.3f, 12.0f},  // bus 1: standard
    {2.55f, 4.1f, 12.5f},  // bus 2: double decker
    {2.6f, 3.6f, 13.5f},   // bus 3: coach
}};

constexpr std::array<Color, kBusModels> kOwn{{
    Color::rgb(245, 196, 30),   // school yellow
    Color::rgb(235, 238, 242),  // white
    Color::rgb(200, 40, 40),    // red
    Color::rgb(40, 90, 170),    // coach blue
}};
}  // namespace

engine::MaterialRef busBodyMaterial(int n) {
    static std::array<engine::MaterialRef, kBusModels> materials = [] {
        std::array<engine::MaterialRef, kBusModels> m;
        for (int i = 0; i < kBusModels; ++i) m[static_cast<size_t>(i)] = engine::makeMaterial("BusBody" + std::to_string(i), kOwn[static_cast<size_t>(i)]);
        return m;
    }();
    return materials[static_cast<size_t>(std::clamp(n, 0, kBusModels - 1))];
}

engine::Color busOwnColor(int n) { return kOwn[static_cast<size_t>(std::clamp(n, 0, kBusModels - 1))]; }

engine::Color paintColor(int bus, int paint) {
    switch (paint) {
        case 1: return Color::rgb(200, 30, 35);
        case 2: return Color::rgb(40, 160, 70);
        case 3: return Color::rgb(35, 80, 200);
        default: return busOwnColor(bus);
    }
}

engine::Vec3 busDimensions(int n) {
    const Vec3 d = kDims[static_cast<size_t>(std::clamp(n, 0, kBusModels - 1))];
    return {d.z, d.x, d.y};
}

BusModel buildBusModel(engine::World& world, int n, engine::Object* parent) {
    // Placeholder: a body box; the detailed models follow.
    BusModel m;
    const Vec3 d = kDims[static_cast<size_t>(std::clamp(n, 0, kBusModels - 1))];
    m.width = d.x;
    m.height = d.y;
    m.length = d.z;
    m.body = busBodyMaterial(n);
    m.root = &world.create("Bus" + std::to_string(n), parent);
    auto& body = m.root->createChild("Body");
    body.setLocalPosition({0.f, d.y / 2 + 0.3f, 0.f});
    auto& mr = body.add<engine::MeshRenderer>();
    mr.size = {d.x, d.y - 0.3f, d.z};
    mr.material = m.body;
    return m;
}

}  // namespace scenes
