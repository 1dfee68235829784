#pragma once
// The on-screen driving controls answer whatever drives them: a pedal goes
// down and lights while its pedal is pressed (the key, the game controller's
// trigger or a touch), a steering arrow lights while the wheel is turned its
// way, and the lever's lamp follows the gear. Only the faces change; the
// controls keep their own behaviour.
#include <array>

#include "engine/core/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine {
class VehicleController;
}

namespace game {

class ControlFaces : public engine::Behaviour {
public:
    enum Face { SteerLeft, SteerRight, Throttle, Brake, Count };

    engine::Ref<engine::VehicleController> vehicle;  // the bus tagged "Player" when unset
    std::array<engine::Ref<engine::Image>, Count> faces;

    /// Which faces show pressed for these controls (steer -1..1, pedals 0..1).
    static std::array<bool, Count> pressed(float steer, float throttle, float brake);

    void start() override;
    void update() override;

private:
    std::array<engine::Color, Count> rest_{};
    std::array<engine::Vec3, Count> restScale_{};
};

}  // namespace game
