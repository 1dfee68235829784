#include "scenes/bus_models.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "engine/tween/eased_turn.h"
#include "engine/vehicle/vehicle_lights.h"
#include "game/garage/rim_holder.h"

namespace scenes {
namespace {
using engine::Color;
using engine::MaterialRef;
using engine::Object;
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

void lightHeadLamps(const BusModel& model) {
    for (engine::MeshRenderer* m : model.headLights) m->material = lampLook(engine::LampRole::Head).on;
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

namespace {
// Model names carry a number where the model script needs them unique
// ("Wheel0"'s holder "Rims0", its rims "Stock0", ...); the game's objects
// keep the plain names.
bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

void walk(Object& o, const std::function<void(Object&)>& f) {
    f(o);
    for (Object* c : std::vector<Object*>(o.children())) walk(*c, f);
}

// The holder's rims in the order the garage counts them, variants hidden,
// handed to the holder the garage shows them through.
void orderRims(Object& holder) {
    holder.setName("Rims");
    auto& rims = holder.add<game::RimHolder>();
    int k = 0;
    for (std::string_view name : {"Stock", "Chrome", "Sport", "GoldCap"}) {
        for (Object* c : std::vector<Object*>(holder.children())) {
            if (!startsWith(c->name(), name)) continue;
            c->setParent(nullptr);
            c->setParent(&holder);
            c->setName(std::string(name));
            c->setActive(k == 0);
            rims.rims.emplace_back(*c);
        }
        ++k;
    }
}
}  // namespace

BusModel buildBusModel(engine::World& world, int n, engine::Object* parent) {
    const Style& st = style(n);
    BusModel m;
    m.width = st.size.x;
    m.height = st.size.y;
    m.length = st.size.z;
    m.body = busBodyMaterial(n);
    m.root = &world.create("Bus" + std::to_string(n), parent);
    m.chassis = &m.root->createChild("Chassis");

    const auto model = engine::requireModel("models/bus_" + std::to_string(n) + ".glb");
    const auto materialFor = [&](const engine::ModelMaterial* mat) -> MaterialRef {
        if (!mat) return nullptr;
        if (mat->name == "Livery") return m.body;  // the paint reaches this one only
        if (mat->name == "HeadlightOff") return lampLook(engine::LampRole::Head).off;
        if (mat->name == "BrakeLightOff") return lampLook(engine::LampRole::Brake).off;
        if (mat->name == "ReverseLightOff") return lampLook(engine::LampRole::Reverse).off;
        // Glowing parts of the model (tail lights, the destination display)
        // shine by themselves whatever the light.
        const bool glows = mat->emissive.r + mat->emissive.g + mat->emissive.b > 0.f;
        MaterialRef shade = shared(mat->name.c_str(), mat->color, glows);
        shade->smooth = true;
        return shade;
    };
    Object& shell = engine::instantiateModel(world, *model, m.chassis, "Model", materialFor);

    std::vector<std::pair<int, Object*>> wheels;
    walk(shell, [&](Object& o) {
        const std::string& name = o.name();
        auto lamp = [&](std::string_view prefix, std::vector<engine::MeshRenderer*>& list) {
            if (!startsWith(name, prefix) || !o.get<engine::MeshRenderer>()) return false;
            list.push_back(o.get<engine::MeshRenderer>());
            o.get<engine::MeshRenderer>()->layer = engine::render_layers::Detail;  // not on the map's view from above
            o.setName(std::string(prefix));
            return true;
        };
        if (lamp("Headlight", m.headLights) || lamp("BrakeLight", m.brakeLights) || lamp("ReverseLight", m.reverseLights)) return;
        if (startsWith(name, "Display") && o.get<engine::MeshRenderer>()) {
            m.displays.push_back(&o);
        } else if (name == "DoorLeft" || name == "DoorRight") {
            (name == "DoorLeft" ? m.leftDoor : m.rightDoor) = &o;
            // The boarding sets the hinge; the leaf swings after it.
            for (Object* c : o.children())
                if (c->name() == name + "Swing") c->add<engine::EasedTurn>().seconds = 0.5f;
        } else if (startsWith(name, "Wheel")) {
            for (auto* mr : o.getAllInChildren<engine::MeshRenderer>(true)) mr->layer = engine::render_layers::Detail;
            for (Object* c : std::vector<Object*>(o.children()))
                if (startsWith(c->name(), "Rims")) wheels.push_back({std::stoi(name.substr(5)), c});
        }
    });
    // Holders in wheel order: front axle left and right, then back to front.
    std::sort(wheels.begin(), wheels.end());
    for (auto& [index, holder] : wheels) {
        orderRims(*holder);
        m.rimHolders.push_back(holder);
    }
    return m;
}

}  // namespace scenes
