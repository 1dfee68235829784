/*
 * Lights the steering arrows and pedals from the vehicle's live control values, and flattens a
 * pressed pedal. start() records each face's colour and scale as its rest look, and update()
 * rebuilds the shown look from that record, so a release restores the face exactly.
 */
#include "game/level_ui/control_faces.h"

#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {
namespace {
constexpr float kPressedAt = 0.05f;
// Lit faces: the arrows amber, the throttle green, the brake red.
constexpr std::array<engine::Color, ControlFaces::Count> kLit{
    engine::Color::rgb(250, 190, 50), engine::Color::rgb(250, 190, 50), engine::Color::rgb(70, 190, 90),
    engine::Color::rgb(215, 60, 50)};
// A pedal pushed down looks shorter from above.
constexpr float kPedalDown = 0.9f;
}  // namespace

// The result follows the order of Face, as kLit does. Both steering tests are strict, so a steer
// of 0.05 lights neither arrow and -0.3 lights only the left.
std::array<bool, ControlFaces::Count> ControlFaces::pressed(float steer, float throttle, float brake) {
    return {steer < -kPressedAt, steer > kPressedAt, throttle > kPressedAt, brake > kPressedAt};
}

void ControlFaces::start() {
    for (size_t i = 0; i < faces.size(); ++i) {
        if (engine::Image* f = faces[i].get()) {
            rest_[i] = f->color;
            restScale_[i] = f->object().localScale();
        }
    }
}

void ControlFaces::update() {
    if (!vehicle) {
        if (engine::Object* bus = world().findWithTag("Player")) vehicle = bus->get<engine::VehicleController>();
    }
    const engine::VehicleController* v = vehicle.get();
    const auto on = v ? pressed(v->control.steer, v->control.throttle, v->control.brake) : std::array<bool, Count>{};
    for (size_t i = 0; i < faces.size(); ++i) {
        engine::Image* f = faces[i].get();
        if (!f) continue;
        f->color = on[i] ? kLit[i] : rest_[i];
        const bool pedal = i == Throttle || i == Brake;
        // Scaling from the rest value keeps a held pedal at 0.9 of its height instead of shrinking
        // it again on each update.
        engine::Vec3 scale = restScale_[i];
        if (pedal && on[i]) scale.y *= kPedalDown;
        if (f->object().localScale() != scale) f->object().setLocalScale(scale);
    }
}

}  // namespace game
