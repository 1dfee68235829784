#pragma once
// Fills a vehicle's control struct from the player each physics step: from a
// pluggable source, else from the driving actions the world's input hands
// down to the driving layer (the keys through their bindings, see
// engine/input/key_bindings.h, and the game controller's stick, triggers,
// X engine and Y lever), and from the on-screen driving controls when they
// are wired (engine/input/driving_pad.h).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicle/vehicle_control.h"

namespace engine {

class VehicleController;
class DrivingPad;

class PlayerVehicleInput : public Behaviour {
public:
    /// The vehicle to drive (the one on this object when unset).
    Ref<VehicleController> vehicle;
    /// Fills the control; replaces the keyboard fallback when set.
    std::function<void(VehicleControl&)> source;

    /// The on-screen controls, when the scene lays some out.
    Ref<DrivingPad> pad;

    /// The wheel follows the steer keys at a hand's pace: a tap is a small
    /// correction, a hold full lock in 0.4 s; let go, it is back in 0.3 s.
    static constexpr float kSteerRate = 2.5f;          // per second
    static constexpr float kSteerReturnRate = 3.33f;   // per second

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    /// Reads pedals, engine and lever actions into `c`; returns the keys' steer (-1, 0, 1).
    float readKeyboard(VehicleControl& c);
    /// What the driving layer heard at the last poll.
    struct Heard {
        float keySteer = 0.f;  // -1, 0 or 1
        float stickSteer = 0.f, throttle = 0.f, brake = 0.f;
        bool engine = false, lever = false;
    } heard_;
    float digitalSteer_ = 0.f;
    bool engineKeyDown_ = false;
    bool leverKeyDown_ = false;
};

}  // namespace engine
