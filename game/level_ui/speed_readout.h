#pragma once
// The dashboard's speed read-out: the bus's speed in whole km/h.
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace engine {
class VehicleController;
}

namespace game {

class SpeedReadout : public engine::Behaviour {
public:
    engine::Ref<engine::VehicleController> vehicle;  // the bus tagged "Player" when unset
    engine::Ref<engine::Text> label;

    void update() override;
};

}  // namespace game
