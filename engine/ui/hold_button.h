#pragma once
// A press-and-hold control (pedals, steering buttons): held while a pointer
// presses it. The input layer calls press/release; tests may too.
// The vehicle's on-screen pedals and steering buttons are these.
#include "engine/core/component.h"

namespace engine {

class HoldButton : public Component {
public:
    bool interactable = true;
    bool held() const { return held_ && interactable && isActiveAndEnabled(); }
    void press() { held_ = true; }
    void release() { held_ = false; }

protected:
    void onDisable() override { held_ = false; }

private:
    bool held_ = false;
};

}  // namespace engine
