#include "engine/vehicle/player_vehicle_input.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/scrollbar.h"
#include "engine/vehicle/hold_button.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {

void PlayerVehicleInput::fixedUpdate() {
    if (!vehicle) vehicle = get<VehicleController>();
    if (!vehicle) return;
    VehicleControl c = vehicle->control;
    // Pedals and steering are held inputs: they start from rest each step.
    c.steer = 0.f;
    c.throttle = 0.f;
    c.brake = 0.f;
    if (gearLever) c.gearLever = gearLever->value();

    // Keys and steer buttons are all-or-nothing: the wheel follows them at a
    // hand's pace instead of snapping to full lock and back.
    float digital = 0.f;
    if (source) {
        source(c);
    } else {
        digital = readKeyboard(c);
    }
    if (steerLeft && steerLeft->held()) digital -= 1.f;
    if (steerRight && steerRight->held()) digital += 1.f;
    digital = std::clamp(digital, -1.f, 1.f);
    const float dt = world().time().fixedDeltaTime;
    const bool easing = digital == 0.f || digital * digitalSteer_ < 0.f;
    const float step = (easing ? kSteerReturnRate : kSteerRate) * dt;
    digitalSteer_ += std::clamp(digital - digitalSteer_, -step, step);
    c.steer += digitalSteer_;
    if (steeringWheel) c.steer += (steeringWheel->value() - 0.5f) * 2.f;
    if (accelerator && accelerator->held()) c.throttle = 1.f;
    if (brake && brake->held()) c.brake = 1.f;
    c.steer = std::clamp(c.steer, -1.f, 1.f);
    // The lever widget shows what the keyboard chose.
    if (gearLever) gearLever->setValue(c.gearLever);
    vehicle->control = c;
}

float PlayerVehicleInput::readKeyboard(VehicleControl& c) {
    // The actions, whatever fed them: the keys through their bindings (window
    // or console), the game controller's stick, triggers, X and Y.
    const Input& in = input();
    const float steer = (in.held(Action::SteerRight) ? 1.f : 0.f) - (in.held(Action::SteerLeft) ? 1.f : 0.f);
    // With no steer key down the stick's own value steers directly.
    if (steer == 0.f) c.steer += in.axis(Axis::Steer);
    c.throttle = std::max(c.throttle, in.axis(Axis::Throttle));
    c.brake = std::max(c.brake, in.axis(Axis::Brake));
    const bool engineKey = in.held(Action::EngineToggle);
    if (engineKey && !engineKeyDown_) c.toggleEngine = true;
    engineKeyDown_ = engineKey;
    const bool leverKey = in.held(Action::GearToggle);
    if (leverKey && !leverKeyDown_) c.gearLever = c.gearLever < 0.5f ? 1.f : 0.f;
    leverKeyDown_ = leverKey;
    return steer;
}

}  // namespace engine
