#pragma once
// Fills a vehicle's control struct from the player each physics step: from a
// pluggable source (the input layer's action map), else from the keyboard
// (arrows or WASD, space brakes, E engine, R lever) when SDL video is up, and
// from the on-screen driving controls when they are wired.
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

protected:
    void fixedUpdate() override;

private:
    void readKeyboard(VehicleControl& c);
    bool engineKeyDown_ = false;
    bool leverKeyDown_ = false;
};

}  // namespace engine
