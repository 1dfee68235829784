/*
 * Turns the controller's brake, gear and engine state into lamp materials, polled once per late
 * update, so lamps registered at any time pick up the right look on the next pass.
 */
#include "engine/vehicle/vehicle_lights.h"

#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {

void VehicleLights::add(LampRole role, MeshRenderer& mesh, MaterialRef off, MaterialRef on) {
    auto& list = role == LampRole::Brake ? brake : role == LampRole::Reverse ? reverse : head;
    list.push_back({mesh, std::move(off), std::move(on)});
}

bool VehicleLights::lit(LampRole role) const {
    const VehicleController* v = vehicle ? vehicle.get() : get<VehicleController>();
    // With no controller found, all lamps go dark.
    if (!v) return false;
    switch (role) {
        // Follows the built-up pressure, not the pedal: let go from full at the default 0.1 s
        // release, the lamps stay lit about 0.095 s.
        case LampRole::Brake: return v->brakeLightsOn();
        case LampRole::Reverse: return v->gear() == Gear::Reverse;
        case LampRole::Head: return v->engineRunning();
    }
    return false;
}

void VehicleLights::lateUpdate() {
    // Pointers, because an initializer list would copy the vectors themselves.
    for (auto [role, list] : {std::pair{LampRole::Brake, &brake}, std::pair{LampRole::Reverse, &reverse},
                              std::pair{LampRole::Head, &head}}) {
        const bool on = lit(role);
        for (Lamp& lamp : *list) {
            MeshRenderer* m = lamp.mesh.get();
            // Compared first: a shared material's copy is dearer than the look.
            if (const MaterialRef& want = on ? lamp.on : lamp.off; m && m->material != want) m->material = want;
        }
    }
}

}  // namespace engine
