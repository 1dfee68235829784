#include "game/level_ui/engine_face.h"

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {
namespace {
constexpr engine::Color kStartColor = engine::Color::rgb(46, 160, 72);
constexpr engine::Color kStopColor = engine::Color::rgb(200, 52, 44);
constexpr float kPressed = 0.05f;
}  // namespace

void EngineButtonFace::update() {
    if (!Glyph) return;
    const bool offersStart = Glyph->shown() == StartFace;
    if (Backing) Backing->color = offersStart ? kStartColor : kStopColor;
    if (Caption) Caption->text = offersStart ? "START" : "STOP";
}

void EngineOffHint::start() {
    if (!Label) return;
    // The key as the player has bound it ("E" unless remapped).
    const std::string key = engine::keyName(engine::input(world()).bindings().keys(engine::Action::EngineToggle)[0]);
    Label->text = key.empty() || key == "E" ? kText : "Engine off: press " + key + " or START";
    Label->object().setActive(false);
}

void EngineOffHint::update() {
    if (!Label) return;
    const float now = static_cast<float>(world().time().time);
    const engine::VehicleController* v = Vehicle.get();
    if (v && !v->engineRunning() && v->control.throttle > kPressed) shownUntil_ = now + kSeconds;
    const bool show = now < shownUntil_;
    if (Label->object().activeSelf() != show) Label->object().setActive(show);
}

}  // namespace game
