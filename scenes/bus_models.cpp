#include "scenes/bus_models.h"

#include "scenes/mesh_part.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_lights.h"
#include "game/garage/rim_holder.h"

namespace scenes {
namespace {
using engine::Color;
using engine::MaterialRef;
using engine::Object;
using engine::Primitive;
using engine::Vec3;

struct Style {
    Vec3 size;          // width, height, length
    Color own;          // body colour
    int decks;          // rows of side windows
    bool doors;         // door leaves that swing
    Color stripe;       // a band along the sides
    float mass;         // kg, laden
    float engineForce;  // N at full throttle
};

constexpr std::array<Style, kBusModels> kStyles{{
    {{2.5f, 3.1f, 10.5f}, Color::rgb(245, 196, 30), 1, true, Color::rgb(30, 30, 30), 10500.f, 22000.f},     // 0: city midi
    {{2.55f, 3.3f, 12.0f}, Color::rgb(235, 238, 242), 1, true, Color::rgb(20, 120, 200), 12000.f, 24000.f}, // 1: standard
    {{2.55f, 4.3f, 12.0f}, Color::rgb(200, 40, 40), 2, false, Color::rgb(250, 250, 250), 14500.f, 27500.f}, // 2: double decker
    {{2.6f, 3.7f, 13.5f}, Color::rgb(40, 90, 170), 1, true, Color::rgb(240, 180, 40), 14000.f, 30000.f},    // 3: coach
}};

const Style& style(int n) { return kStyles[static_cast<size_t>(std::clamp(n, 0, kBusModels - 1))]; }

MaterialRef shared(const char* name, Color c, bool unlit = false) {
    // One material per part kind for every bus: batching likes few materials.
    static std::map<std::string, MaterialRef> cache;
    auto& m = cache[name];
    if (!m) {
        m = engine::makeMaterial(name, c);
        m->unlit = unlit;
    }
    return m;
}

Object& part(Object& parent, const char* name, Primitive mesh, Vec3 size, Vec3 at, const MaterialRef& mat) {
    return meshPart(parent, name, mesh, size, at, mat);
}

// A wheel on its axle with a holder of rims: child 0 the stock rim, children
// 1..3 the variants, drawn so that any set of them shown together looks right
// (each adds a detail on top of the earlier ones).
Object& wheel(Object& bus, const std::string& name, Vec3 at, bool left) {
    auto& w = bus.createChild(name);
    w.setLocalPosition(at);
    w.setLocalEulerAngles({0.f, 0.f, 90.f});  // cylinder axis along the axle
    auto& tyre = w.add<engine::MeshRenderer>();
    tyre.mesh = Primitive::Cylinder;
    tyre.size = {1.0f, 0.32f, 1.0f};
    tyre.material = shared("Tyre", Color::rgb(25, 25, 28));

    auto& holder = w.createChild("Rims");
    holder.setLocalPosition({0.f, left ? 0.17f : -0.17f, 0.f});
    auto& stock = part(holder, "Stock", Primitive::Cylinder, {0.55f, 0.02f, 0.55f}, {}, shared("RimStock", Color::rgb(150, 150, 155)));
    auto& chrome = part(holder, "Chrome", Primitive::Cylinder, {0.66f, 0.03f, 0.66f}, {},
                        shared("RimChrome", Color::rgb(225, 228, 235)));
    auto& sport = holder.createChild("Sport");
    for (int i = 0; i < 3; ++i) {
        auto& spoke = part(sport, "Spoke", Primitive::Box, {0.06f, 0.05f, 0.62f}, {}, shared("RimSport", Color::rgb(200, 30, 30)));
        spoke.setLocalEulerAngles({0.f, 60.f * static_cast<float>(i), 0.f});
    }
    auto& gold = part(holder, "GoldCap", Primitive::Cylinder, {0.22f, 0.06f, 0.22f}, {},
                      shared("RimGold", Color::rgb(235, 190, 50)));
    chrome.setActive(false);
    sport.setActive(false);
    gold.setActive(false);
    holder.add<game::RimHolder>().rims = {stock, chrome, sport, gold};
    return holder;
}
}  // namespace

engine::MaterialRef busBodyMaterial(int n) {
    static std::array<engine::MaterialRef, kBusModels> materials = [] {
        std::array<engine::MaterialRef, kBusModels> m;
        for (int i = 0; i < kBusModels; ++i) {
            m[static_cast<size_t>(i)] = engine::makeMaterial("BusBody" + std::to_string(i), style(i).own);
        }
        return m;
    }();
    return materials[static_cast<size_t>(std::clamp(n, 0, kBusModels - 1))];
}

engine::VehicleSettings busVehicleSettings(int n) {
    const Style& st = style(n);
    engine::VehicleSettings s;
    s.width = st.size.x;
    s.height = st.size.y;
    s.length = st.size.z;
    s.mass = st.mass;
    s.engineForce = st.engineForce;
    return s;
}

namespace {
// Dark and lit faces of the lamps, shared by every bus.
struct LampLook {
    MaterialRef off, on;
};
const LampLook& lampLook(engine::LampRole role) {
    auto glowing = [](const char* name, Color c) {
        MaterialRef m = shared(name, c);
        m->emissive = c;
        return m;
    };
    static const LampLook head{shared("HeadlightOff", Color::rgb(150, 150, 140)), glowing("Headlight", Color::rgb(255, 250, 225))};
    static const LampLook brake{shared("BrakeLightOff", Color::rgb(90, 15, 15)), glowing("BrakeLight", Color::rgb(255, 30, 20))};
    static const LampLook reverse{shared("ReverseLightOff", Color::rgb(120, 120, 125)), glowing("ReverseLight", Color::rgb(255, 255, 245))};
    return role == engine::LampRole::Head ? head : role == engine::LampRole::Brake ? brake : reverse;
}
}  // namespace

void wireBusLamps(engine::VehicleLights& lights, const BusModel& model) {
    using engine::LampRole;
    for (auto [role, list] : {std::pair{LampRole::Head, &model.headLights}, std::pair{LampRole::Brake, &model.brakeLights},
                              std::pair{LampRole::Reverse, &model.reverseLights}}) {
        const LampLook& look = lampLook(role);
        for (engine::MeshRenderer* m : *list) lights.add(role, *m, look.off, look.on);
    }
}

engine::Color busOwnColor(int n) { return style(n).own; }

engine::Color paintColor(int bus, int paint) {
    switch (paint) {
        case 1: return Color::rgb(200, 30, 35);
        case 2: return Color::rgb(40, 160, 70);
        case 3: return Color::rgb(35, 80, 200);
        default: return busOwnColor(bus);
    }
}

engine::Vec3 busDimensions(int n) {
    const Vec3 s = style(n).size;
    return {s.z, s.x, s.y};
}

BusModel buildBusModel(engine::World& world, int n, engine::Object* parent) {
    const Style& st = style(n);
    const float w = st.size.x, h = st.size.y, l = st.size.z;
    const float clearance = 0.35f;
    BusModel m;
    m.width = w;
    m.height = h;
    m.length = l;
    m.body = busBodyMaterial(n);
    m.root = &world.create("Bus" + std::to_string(n), parent);
    m.chassis = &m.root->createChild("Chassis");
    Object& bus = *m.chassis;

    const auto glass = shared("Glass", Color::rgb(40, 55, 70));
    const auto dark = shared("Trim", Color::rgb(35, 35, 38));
    const auto stripe = engine::makeMaterial("BusStripe" + std::to_string(n), st.stripe);

    // Body and roof
    const float bodyH = h - clearance - 0.15f;
    part(bus, "Body", Primitive::Box, {w, bodyH, l}, {0.f, clearance + bodyH / 2, 0.f}, m.body);
    part(bus, "Roof", Primitive::Box, {w - 0.2f, 0.15f, l - 0.4f}, {0.f, h - 0.075f, 0.f}, m.body);
    part(bus, "Bumper", Primitive::Box, {w + 0.04f, 0.35f, l + 0.1f}, {0.f, clearance + 0.15f, 0.f}, dark);

    // Windows: one band per deck on both sides, the windscreen and the rear window
    const float deckH = bodyH / static_cast<float>(st.decks);
    for (int d = 0; d < st.decks; ++d) {
        const float top = clearance + deckH * static_cast<float>(d + 1) - 0.15f;
        const float winH = deckH * 0.45f;
        const float y = top - winH / 2;
        for (float side : {-1.f, 1.f}) {
            part(bus, "SideWindows", Primitive::Box, {0.04f, winH, l - 2.6f},
                 {side * (w / 2 + 0.01f), y, -0.6f}, glass);
        }
    }
    part(bus, "Windscreen", Primitive::Box, {w - 0.3f, bodyH * (st.decks == 2 ? 0.32f : 0.5f), 0.04f},
         {0.f, clearance + bodyH * (st.decks == 2 ? 0.3f : 0.55f), l / 2 + 0.01f}, glass);
    if (st.decks == 2) {
        part(bus, "UpperScreen", Primitive::Box, {w - 0.3f, bodyH * 0.22f, 0.04f},
             {0.f, clearance + bodyH * 0.78f, l / 2 + 0.01f}, glass);
    }
    part(bus, "RearWindow", Primitive::Box, {w - 0.5f, bodyH * 0.3f, 0.04f},
         {0.f, clearance + bodyH * 0.7f, -l / 2 - 0.01f}, glass);
    for (float side : {-1.f, 1.f}) {
        part(bus, "Stripe", Primitive::Box, {0.03f, 0.18f, l - 0.2f}, {side * (w / 2 + 0.015f), clearance + 0.55f, 0.f},
             stripe);
    }

    // Lights: head lights at the front; at the back a red tail light, the
    // brake light above it and the white reversing light inboard.
    const auto taillight = shared("Taillight", Color::rgb(200, 20, 20), true);
    const auto sign = shared("DestinationSign", Color::rgb(255, 170, 20), true);
    auto lamp = [&](std::vector<engine::MeshRenderer*>& list, const char* name, engine::LampRole role, Vec3 size, Vec3 at) {
        list.push_back(part(bus, name, Primitive::Box, size, at, lampLook(role).off).get<engine::MeshRenderer>());
    };
    for (float side : {-1.f, 1.f}) {
        lamp(m.headLights, "Headlight", engine::LampRole::Head, {0.4f, 0.22f, 0.05f},
             {side * (w / 2 - 0.35f), clearance + 0.55f, l / 2 + 0.03f});
        part(bus, "Taillight", Primitive::Box, {0.25f, 0.2f, 0.05f}, {side * (w / 2 - 0.25f), clearance + 0.55f, -l / 2 - 0.03f},
             taillight);
        lamp(m.brakeLights, "BrakeLight", engine::LampRole::Brake, {0.3f, 0.3f, 0.05f},
             {side * (w / 2 - 0.25f), clearance + 0.85f, -l / 2 - 0.03f});
        lamp(m.reverseLights, "ReverseLight", engine::LampRole::Reverse, {0.22f, 0.16f, 0.05f},
             {side * (w / 2 - 0.65f), clearance + 0.55f, -l / 2 - 0.03f});
    }
    part(bus, "Sign", Primitive::Box, {w * 0.6f, 0.25f, 0.05f}, {0.f, h - 0.35f, l / 2 + 0.03f}, sign);

    // Door leaves on the right (+x) side near the front; each leaf's object is
    // its hinge, so a yaw turns it open.
    if (st.doors) {
        const auto door = shared("Door", Color::rgb(60, 75, 90));
        const float doorZ = l / 2 - 1.6f;
        const float leafW = 0.55f;
        auto& left = bus.createChild("DoorLeft");
        left.setLocalPosition({w / 2 + 0.03f, clearance + 0.05f, doorZ + leafW});
        part(left, "Leaf", Primitive::Box, {0.05f, bodyH - 0.5f, leafW}, {0.f, (bodyH - 0.5f) / 2, -leafW / 2}, door);
        auto& right = bus.createChild("DoorRight");
        right.setLocalPosition({w / 2 + 0.03f, clearance + 0.05f, doorZ - leafW});
        part(right, "Leaf", Primitive::Box, {0.05f, bodyH - 0.5f, leafW}, {0.f, (bodyH - 0.5f) / 2, leafW / 2}, door);
        m.leftDoor = &left;
        m.rightDoor = &right;
    }

    // Wheels: two axles, three on the coach
    std::vector<float> axles{l / 2 - 2.2f, -l / 2 + 2.6f};
    if (n == 3) axles.push_back(-l / 2 + 1.4f);
    int i = 0;
    for (float z : axles) {
        for (float side : {-1.f, 1.f}) {
            auto& holder = wheel(bus, "Wheel" + std::to_string(i++), {side * (w / 2 - 0.15f), 0.5f, z}, side < 0);
            m.rimHolders.push_back(&holder);
        }
    }
    return m;
}

}  // namespace scenes
