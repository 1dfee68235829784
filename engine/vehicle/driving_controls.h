#pragma once
// The vehicle's own on-screen driving controls, built as UI objects on a
// canvas: left/right steering buttons, accelerator and brake pedals, an
// engine switch and a drive/reverse lever whose scroll-bar value feeds the gear.
#include "engine/core/object.h"

namespace engine {

class VehicleController;
class PlayerVehicleInput;
class HoldButton;
class Button;
class Scrollbar;

struct DrivingControls {
    Object* root = nullptr;
    HoldButton* steerLeft = nullptr;
    HoldButton* steerRight = nullptr;
    HoldButton* accelerator = nullptr;
    HoldButton* brake = nullptr;
    Button* engineSwitch = nullptr;
    Scrollbar* gearLever = nullptr;
    PlayerVehicleInput* input = nullptr;
};

/// Builds the controls under `canvas` and a PlayerVehicleInput on the
/// vehicle's object that reads them (adds one if missing).
DrivingControls buildDrivingControls(Object& canvas, VehicleController& vehicle);

}  // namespace engine
