#pragma once
// A spinning marker showing where to go: 5 degrees each frame. Its turning is
// only for the eye: in a world that is not drawn it stands still.
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class Destination : public engine::Behaviour {
public:
    static constexpr float kDegreesPerFrame = 5.f;
    void update() override {
        if (world().drawn()) object().rotateYaw(kDegreesPerFrame);
    }
};

}  // namespace game
