#pragma once
// A slider or gauge: a value between min and max, drawn as a filled bar.
#include <algorithm>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Slider : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool interactable = false;
    Color fillColor = Color::rgb(96, 200, 96);
    Color backgroundColor = Color::rgb(40, 40, 40, 200);

    float value() const { return value_; }
    void setValue(float v) { value_ = std::clamp(v, minValue, std::max(minValue, maxValue)); }
    /// 0..1 of the way from min to max.
    float normalized() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f; }

private:
    float value_ = 0.f;
};

}  // namespace engine
