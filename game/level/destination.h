#pragma once
// A spinning marker showing where to go: 5 degrees each frame.
#include "engine/core/component.h"

namespace game {

class Destination : public engine::Behaviour {
public:
    static constexpr float kDegreesPerFrame = 5.f;
    void update() override { object().rotateYaw(kDegreesPerFrame); }
};

}  // namespace game
