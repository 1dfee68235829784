/*
 * Starts a passenger's step-up clip once, when it comes close enough to the bus door, and sets the
 * playing speed so that clip and walk finish together.
 */
#include "game/level/boarding_step.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

float BoardingStep::toBoard() const {
    const engine::Object* door = Door.get();
    if (!door) return 1e9f;
    const engine::Object& self = object();
    // Projects the way to the door onto the heading, so sideways offset does not count. With the
    // defaults, a door centre 2 m ahead leaves 2 - 0.4 - 0.3 = 1.3 m; past the door the result
    // turns negative.
    return glm::dot(door->position() - self.position(), self.forward()) - DoorDepth / 2 - Radius;
}

void BoardingStep::update() {
    engine::ModelAnimator* anim = Animator.get();
    if (stepping_ || !anim || !anim->model) return;
    const float left = toBoard();
    if (left > Lead || left < -Radius) return;
    const engine::ModelAnimation* clip = anim->model->findAnimation(Clip);
    if (!clip || !anim->play(Clip, false)) return;
    // At 1 m/s the passenger boards in `left` seconds: the clip ends then.
    anim->speed = clip->duration / std::max(left, 0.2f);
    stepping_ = true;
}

}  // namespace game
