#pragma once
// The vehicle's own on-screen driving controls, laid out on a canvas:
// left/right steering buttons, accelerator and brake pedals, an engine switch
// and a drive/reverse lever whose scroll-bar value feeds the gear. The
// vehicle's input reads them through engine::DrivingPad.
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/input/driving_pad.h"

namespace engine {
class Button;
class HoldButton;
class PlayerVehicleInput;
class Scrollbar;
class VehicleController;
}  // namespace engine

namespace scenes {

/// The controls' widgets as a DrivingPad.
class OnScreenPad : public engine::DrivingPad {
public:
    engine::Ref<engine::HoldButton> steerLeft, steerRight, accelerator, brake;
    engine::Ref<engine::Scrollbar> gearLever;
    engine::Ref<engine::Scrollbar> steeringWheel;  // optional: 0.5 centre

    bool held(engine::Action a) const override;
    std::optional<float> lever() const override;
    void showLever(float value) override;
    std::optional<float> wheel() const override;
};

struct DrivingControls {
    engine::Object* root = nullptr;
    engine::HoldButton* steerLeft = nullptr;
    engine::HoldButton* steerRight = nullptr;
    engine::HoldButton* accelerator = nullptr;
    engine::HoldButton* brake = nullptr;
    engine::Button* engineSwitch = nullptr;
    engine::Scrollbar* gearLever = nullptr;
    engine::PlayerVehicleInput* input = nullptr;
};

/// Builds the controls under `canvas` and a PlayerVehicleInput on the
/// vehicle's object that reads them (adds one if missing).
DrivingControls buildDrivingControls(engine::Object& canvas, engine::VehicleController& vehicle);

}  // namespace scenes
