#pragma once
// The moving parts of a cab seen from the driver's seat: the steering wheel
// turns with the steer the vehicle is given, the speedometer's needle sweeps
// with its speed. Both turn about their own up axis (the wheel's column, the
// dial's face), from the pose the model gives them.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class VehicleController;

class CabGauges : public Behaviour {
public:
    Ref<VehicleController> vehicle;
    Ref<Object> wheel;   // may be null
    Ref<Object> needle;  // may be null
    /// Degrees the wheel is turned at full lock (right positive).
    float wheelLock = 270.f;
    /// The needle's angle at rest and per km/h (0 lower left, 100 lower right).
    float needleZero = -135.f;
    float needlePerKmh = 2.7f;
    float needleMaxKmh = 100.f;

    /// The wheel's and the needle's turn now, degrees.
    float wheelAngle() const { return wheelAngle_; }
    float needleAngle() const { return needleAngle_; }

protected:
    void start() override;
    void lateUpdate() override;

private:
    Quat wheelRest_{1.f, 0.f, 0.f, 0.f}, needleRest_{1.f, 0.f, 0.f, 0.f};
    float wheelAngle_ = 0.f, needleAngle_ = 0.f;
};

}  // namespace engine
