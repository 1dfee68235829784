#include "engine/vehicle/player_vehicle_input.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/input/driving_pad.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {

void PlayerVehicleInput::awake() {
    input(world()).listen(InputLayer::Driving, *this, [this](InputEvents& in) {
        heard_.keySteer = (in.held(Action::SteerRight) ? 1.f : 0.f) - (in.held(Action::SteerLeft) ? 1.f : 0.f);
        heard_.stickSteer = in.axis(Axis::Steer);
        heard_.throttle = in.axis(Axis::Throttle);
        heard_.brake = in.axis(Axis::Brake);
        heard_.engine = in.held(Action::EngineToggle);
        heard_.lever = in.held(Action::GearToggle);
    });
}

void PlayerVehicleInput::fixedUpdate() {
    if (!vehicle) vehicle = get<VehicleController>();
    if (!vehicle) return;
    VehicleControl c = vehicle->control;
    // Pedals and steering are held inputs: they start from rest each step.
    c.steer = 0.f;
    c.throttle = 0.f;
    c.brake = 0.f;
    const DrivingPad* screen = pad.get();
    if (screen) c.gearLever = screen->lever().value_or(c.gearLever);

    // Keys and steer buttons are all-or-nothing: the wheel follows them at a
    // hand's pace instead of snapping to full lock and back.
    float digital = 0.f;
    if (source) {
        source(c);
    } else {
        digital = readKeyboard(c);
    }
    if (screen && screen->held(Action::SteerLeft)) digital -= 1.f;
    if (screen && screen->held(Action::SteerRight)) digital += 1.f;
    digital = std::clamp(digital, -1.f, 1.f);
    const float dt = world().time().fixedDeltaTime;
    const bool easing = digital == 0.f || digital * digitalSteer_ < 0.f;
    const float step = (easing ? kSteerReturnRate : kSteerRate) * dt;
    digitalSteer_ += std::clamp(digital - digitalSteer_, -step, step);
    c.steer += digitalSteer_;
    if (screen) {
        if (const auto wheel = screen->wheel()) c.steer += (*wheel - 0.5f) * 2.f;
        if (screen->held(Action::Throttle)) c.throttle = 1.f;
        if (screen->held(Action::Brake)) c.brake = 1.f;
    }
    c.steer = std::clamp(c.steer, -1.f, 1.f);
    // The lever on the screen shows what the keyboard chose.
    if (DrivingPad* shown = pad.get()) shown->showLever(c.gearLever);
    vehicle->control = c;
}

float PlayerVehicleInput::readKeyboard(VehicleControl& c) {
    // The actions, whatever fed them: the keys through their bindings (window
    // or console), the game controller's stick, triggers, X and Y.
    const float steer = heard_.keySteer;
    // With no steer key down the stick's own value steers directly.
    if (steer == 0.f) c.steer += heard_.stickSteer;
    c.throttle = std::max(c.throttle, heard_.throttle);
    c.brake = std::max(c.brake, heard_.brake);
    const bool engineKey = heard_.engine;
    if (engineKey && !engineKeyDown_) c.toggleEngine = true;
    engineKeyDown_ = engineKey;
    const bool leverKey = heard_.lever;
    if (leverKey && !leverKeyDown_) c.gearLever = c.gearLever < 0.5f ? 1.f : 0.f;
    leverKeyDown_ = leverKey;
    return steer;
}

}  // namespace engine
