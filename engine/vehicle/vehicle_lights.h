#pragma once
// Lamps that show what the vehicle is doing: brake lights while the brake
// holds, reversing lights with the lever in reverse, head lights while the
// engine runs. Each lamp is a mesh that switches between a dark and a lit
// material.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer;
class VehicleController;

struct Lamp {
    Ref<MeshRenderer> mesh;
    MaterialRef off, on;
};

enum class LampRole { Brake, Reverse, Head };

class VehicleLights : public Behaviour {
public:
    /// The vehicle read; the object's own controller when unset.
    Ref<VehicleController> vehicle;
    std::vector<Lamp> brake, reverse, head;

    void add(LampRole role, MeshRenderer& mesh, MaterialRef off, MaterialRef on);
    /// Whether the lamps of a role are lit now.
    bool lit(LampRole role) const;

protected:
    void lateUpdate() override;
};

}  // namespace engine
