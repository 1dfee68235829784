#include "engine/vehicle/player_vehicle_input.h"

#include <SDL.h>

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
    // Headless runs have no keyboard.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0.f;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    if (!keys) return 0.f;
    auto down = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] != 0 || keys[b] != 0; };
    float steer = 0.f;
    if (down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) steer -= 1.f;
    if (down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) steer += 1.f;
    if (down(SDL_SCANCODE_UP, SDL_SCANCODE_W)) c.throttle = 1.f;
    if (down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) || keys[SDL_SCANCODE_SPACE]) c.brake = 1.f;
    // The game controller: left stick steers, the triggers are the pedals, X the engine, Y the lever.
    const Input& in = input();
    if (!in.held(Action::SteerLeft) && !in.held(Action::SteerRight)) c.steer += in.axis(Axis::Steer);
    c.throttle = std::max(c.throttle, in.axis(Axis::Throttle));
    c.brake = std::max(c.brake, in.axis(Axis::Brake));
    const bool engineKey = keys[SDL_SCANCODE_E] != 0 || in.held(Action::EngineToggle);
    if (engineKey && !engineKeyDown_) c.toggleEngine = true;
    engineKeyDown_ = engineKey;
    const bool leverKey = keys[SDL_SCANCODE_R] != 0 || in.held(Action::GearToggle);
    if (leverKey && !leverKeyDown_) c.gearLever = c.gearLever < 0.5f ? 1.f : 0.f;
    leverKeyDown_ = leverKey;
    return steer;
}

}  // namespace engine
