#pragma once
// The one control struct a vehicle reads each physics step. The player's
// input, an autopilot or a script fills it; the vehicle never reads devices.

namespace engine {

struct VehicleControl {
    /// -1 full left .. +1 full right.
    float steer = 0.f;
    /// 0..1 accelerator pedal.
    float throttle = 0.f;
    /// 0..1 brake pedal.
    float brake = 0.f;
    /// Drive/reverse lever: drive below 0.5, reverse from 0.5.
    float gearLever = 0.f;
    /// Set to ask for an engine switch; the vehicle clears it once done.
    bool toggleEngine = false;
};

}  // namespace engine
