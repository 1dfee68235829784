#pragma once
// Turns wheels about their axles (their local x) by the distance their
// object rolled along its forward axis since the last frame, so a car's
// wheels turn at its speed, backwards when it reverses.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class WheelSpin : public Behaviour {
public:
    std::vector<Ref<Object>> wheels;
    float radius = 0.32f;  // m

protected:
    void start() override;
    void update() override;

private:
    Vec3 last_{0.f};
    float angle_ = 0.f;  // degrees
};

}  // namespace engine
