#pragma once
// The engine button says what it does: a green START with the power glyph
// while the engine is off, a red STOP while it runs. The glyph's face is
// still the one the UI controller sets from the engine's state; this only
// dresses the button to match it. And a hint line of its own for a player
// who presses the throttle with the engine off.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {
class VehicleController;
}

namespace game {

class EngineButtonFace : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Glyph;    // the face the UI controller sets (UIManager.Enginebtn)
    engine::Ref<engine::Image> Backing;  // the button's colour
    engine::Ref<engine::Text> Caption;
    engine::SpriteRef StartFace;         // the face that offers to start (UIManager.EngineOn)

    void update() override;
};

class EngineOffHint : public engine::Behaviour {
public:
    static constexpr const char* kText = engine::lang::N_("Engine off: press E or START");
    /// Shown this long (scaled seconds) after the throttle was last pressed with the engine off.
    static constexpr float kSeconds = 2.f;

    engine::Ref<engine::VehicleController> Vehicle;
    engine::Ref<engine::Text> Label;  // the hint line, hidden while there is nothing to say

    void start() override;
    void update() override;

private:
    float shownUntil_ = -1.f;
};

}  // namespace game
