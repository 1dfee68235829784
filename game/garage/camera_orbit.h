#pragma once
// The main menu camera's animation: a slow orbit around a point, always
// looking at it. Disabling the component stops it where it is (the garage
// view); enabling it again resumes the orbit from its current angle.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CameraOrbit : public engine::Behaviour {
public:
    engine::Vec3 target{0.f};        // the point looked at
    float radius = 16.f;             // horizontal distance from the target
    float height = 4.f;              // above the target
    float degreesPerSecond = 6.f;    // yaw speed
    float angle = 0.f;               // current yaw of the camera around the target, degrees

    /// Places the object on the orbit at the current angle, facing the target.
    void apply();

protected:
    void start() override { apply(); }
    void update() override;
};

}  // namespace game
