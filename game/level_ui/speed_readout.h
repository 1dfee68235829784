#pragma once
// The dashboard's read-outs: the bus's speed in whole km/h, the gearbox's
// gear ("1".."3", "R", "N" with the engine off) and where the front wheels
// point (a marker that slides along a track, centre straight ahead).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace engine {
class VehicleController;
}

namespace game {

class SpeedReadout : public engine::Behaviour {
public:
    engine::Ref<engine::VehicleController> vehicle;  // the bus tagged "Player" when unset
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> gear;
    /// Slides across `wheelTravel` canvas pixels either side of its rest for full lock.
    engine::Ref<engine::Object> wheelMarker;
    float wheelTravel = 56.f;

    void update() override;

private:
    engine::Vec3 wheelRest_{0.f};
    bool restKnown_ = false;
};

}  // namespace game
