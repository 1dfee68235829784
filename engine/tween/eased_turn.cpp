/*
 * Each update compares the parent's local rotation with the last one seen, restarts the swing on a
 * change, and writes a local rotation that counters the difference.
 */
#include "engine/tween/eased_turn.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

void EasedTurn::start() {
    const Object* hinge = object().parent();
    target_ = from_ = shown_ = hinge ? hinge->localRotation() : Quat{1.f, 0.f, 0.f, 0.f};
    // Counts as an already finished swing, so the initial rotation shows at once.
    elapsed_ = seconds;
}

void EasedTurn::update() {
    const Object* hinge = object().parent();
    if (!hinge) return;
    const Quat now = hinge->localRotation();
    if (now != target_) {
        from_ = shown_;
        target_ = now;
        elapsed_ = 0.f;
    }
    elapsed_ += world().time().deltaTime;
    const float t = seconds > 0.f ? elapsed_ / seconds : 1.f;
    shown_ = t >= 1.f ? target_ : glm::slerp(from_, target_, evaluate(ease, t));
    // The parent applies target_ on top, and target_ * inverse(target_) * shown_ leaves shown_.
    object().setLocalRotation(glm::inverse(target_) * shown_);
}

}  // namespace engine
