#pragma once
// Gives a text input the keyboard as soon as its panel has opened, so the
// player can type without reaching for the pointer first (the same tap a
// pointer would give it, once per opening).
#include "engine/core/component.h"

namespace game {

class FocusOnShow : public engine::Behaviour {
protected:
    void update() override;
    void onDisable() override { tapped_ = false; }

private:
    bool tapped_ = false;
};

}  // namespace game
