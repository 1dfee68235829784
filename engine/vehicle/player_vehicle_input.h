#pragma once
// Fills a vehicle's control struct from the player each physics step: from a
// pluggable source, else from the input's driving actions (the keys through
// their bindings, see engine/input/key_bindings.h, and the game controller's
// stick, triggers, X engine and Y lever), and from the on-screen driving
// controls when they are wired.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicle/vehicle_control.h"

namespace engine {

class VehicleController;
class HoldButton;
class Scrollbar;

class PlayerVehicleInput : public Behaviour {
public:
    /// The vehicle to drive (the one on this object when unset).
    Ref<VehicleController> vehicle;
    /// Fills the control; replaces the keyboard fallback when set.
    std::function<void(VehicleControl&)> source;

    // On-screen controls (wired by buildDrivingControls)
    Ref<HoldButton> steerLeft, steerRight, accelerator, brake;
    Ref<Scrollbar> gearLever;
    Ref<Scrollbar> steeringWheel;  // optional: 0.5 centre

    /// The wheel follows the steer keys at a hand's pace: a tap is a small
    /// correction, a hold full lock in 0.4 s; let go, it is back in 0.3 s.
    static constexpr float kSteerRate = 2.5f;          // per second
    static constexpr float kSteerReturnRate = 3.33f;   // per second

protected:
    void fixedUpdate() override;

private:
    /// Reads pedals, engine and lever actions into `c`; returns the keys' steer (-1, 0, 1).
    float readKeyboard(VehicleControl& c);
    float digitalSteer_ = 0.f;
    bool engineKeyDown_ = false;
    bool leverKeyDown_ = false;
};

}  // namespace engine
