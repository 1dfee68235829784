/*
 * Owns the running tweens and steps them once per update. The helpers in the tween namespace
 * capture a start value, wrap a setter in a function of eased progress and hand it to add(), which
 * returns the tween for chained settings. Stopping a tween only marks it; the end of update() is
 * where marked and completed ones leave the list.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

Tween& TweenSystem::add(LifeToken target, float seconds, std::function<void(float)> apply) {
    auto t = std::make_unique<Tween>();
    t->target_ = target;
    t->apply_ = std::move(apply);
    // A negative time counts as 0, and such a tween goes straight to its end value on its first
    // step.
    t->duration_ = std::max(0.f, seconds);
    // The tween lives on the heap, so this reference survives growth of the list, but it dangles
    // once the tween has finished and been erased.
    Tween& ref = *t;
    tweens_.push_back(std::move(t));
    return ref;
}

void TweenSystem::update(float dt) {
    // Index loop: tweens made by a completion callback start next frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t->finished()) continue;
        // Must come before apply_, because the object helpers capture a raw pointer that is valid
        // only while the target lives.
        if (t->target_.expired()) {
            t->killed_ = true;
            continue;
        }
        t->elapsed_ += dt;
        const float p = t->duration_ <= 0.f ? 1.f : std::min(1.f, t->elapsed_ / t->duration_);
        // evaluate gives exactly 1 at p = 1, so a frame that overshoots the duration still applies
        // full progress.
        t->apply_(evaluate(t->ease_, p));
        if (p >= 1.f) {
            // Set before the callback, so running() no longer counts this tween while the callback
            // runs.
            t->completed_ = true;
            if (t->onComplete_) {
                auto fn = std::move(t->onComplete_);
                fn();
            }
        }
    }
    // Erased only after the loop, so that no index shifts while callbacks are running.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::unique_ptr<Tween>& t) { return t->finished(); }),
                  tweens_.end());
}

size_t TweenSystem::running() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const std::unique_ptr<Tween>& t) { return !t->finished(); }));
}

void TweenSystem::killAll(const LifeToken& target) {
    for (auto& t : tweens_) {
        // Two tokens match when neither orders before the other by owner, which also works for a
        // target that has already expired.
        if (!t->target_.owner_before(target) && !target.owner_before(t->target_)) t->killed_ = true;
    }
}

namespace tween {
namespace {
TweenSystem& sys(Object& o) { return o.world().system<TweenSystem>(); }

// The start is fixed when the tween is made, not at its first step: from 2 to 6, k = 0.25 sets 3.
Tween& vec(Object& o, Vec3 from, Vec3 to, float seconds, void (*set)(Object&, const Vec3&)) {
    Object* target = &o;
    return sys(o).add(o.lifeToken(), seconds, [=](float k) { set(*target, from + (to - from) * k); });
}
}  // namespace

Tween& scale(Object& o, float to, float seconds) { return scale(o, Vec3{to}, seconds); }

Tween& scale(Object& o, const Vec3& to, float seconds) {
    return vec(o, o.localScale(), to, seconds, [](Object& t, const Vec3& v) { t.setLocalScale(v); });
}

Tween& move(Object& o, const Vec3& to, float seconds) {
    return vec(o, o.position(), to, seconds, [](Object& t, const Vec3& v) { t.setPosition(v); });
}

// One axis of the world (local = false) or local position.
Tween& axisMove(Object& o, int axis, float to, float seconds, bool local) {
    Object* t = &o;
    const float from = (local ? o.localPosition() : o.position())[axis];
    // Reads the position afresh on each step and replaces one axis, so moveX and moveY can run
    // together on one object.
    return sys(o).add(o.lifeToken(), seconds, [=](float k) {
        Vec3 p = local ? t->localPosition() : t->position();
        p[axis] = from + (to - from) * k;
        if (local) {
            t->setLocalPosition(p);
        } else {
            t->setPosition(p);
        }
    });
}

Tween& moveX(Object& o, float x, float seconds) { return axisMove(o, 0, x, seconds, false); }
Tween& moveY(Object& o, float y, float seconds) { return axisMove(o, 1, y, seconds, false); }
Tween& moveZ(Object& o, float z, float seconds) { return axisMove(o, 2, z, seconds, false); }

Tween& localMove(Object& o, const Vec3& to, float seconds) {
    return vec(o, o.localPosition(), to, seconds, [](Object& t, const Vec3& v) { t.setLocalPosition(v); });
}

Tween& localMoveX(Object& o, float x, float seconds) { return axisMove(o, 0, x, seconds, true); }
Tween& localMoveY(Object& o, float y, float seconds) { return axisMove(o, 1, y, seconds, true); }
Tween& localMoveZ(Object& o, float z, float seconds) { return axisMove(o, 2, z, seconds, true); }

Tween& value(LifeToken target, float from, float to, float seconds, std::function<void(float)> setter) {
    // There is no object to ask for its world here, so the free world() function supplies the
    // system.
    return world().system<TweenSystem>().add(std::move(target), seconds,
                                             [=](float k) { setter(from + (to - from) * k); });
}

// Completion callbacks of the stopped tweens do not run.
void kill(Object& o) { sys(o).killAll(o.lifeToken()); }

}  // namespace tween
}  // namespace engine
