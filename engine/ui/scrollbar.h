#pragma once
// A scroll bar: a value from 0 to 1 with a handle the player can drag.
#include <algorithm>

#include "engine/core/component.h"

namespace engine {

class Scrollbar : public Component {
public:
    bool interactable = true;
    /// true: the handle moves along y; false: along x.
    bool vertical = true;
    /// Length of the handle as a fraction of the bar.
    float size = 0.2f;

    float value() const { return value_; }
    void setValue(float v) { value_ = std::clamp(v, 0.f, 1.f); }

private:
    float value_ = 0.f;
};

}  // namespace engine
