#pragma once
// Tweens: scale, world and local moves and plain values over scaled seconds,
// with an easing and a completion callback. Several tweens on one target run
// side by side; a tween whose target is destroyed stops quietly.
//
//   tween::scale(frame, 1.f, 0.6f).setEase(Ease::OutBounce).onComplete([&]{ ... });
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/tween/easing.h"

namespace engine {

class Tween {
public:
    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& onComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    /// Stops without completing.
    void kill() { killed_ = true; }
    bool finished() const { return killed_ || completed_; }
    float duration() const { return duration_; }

private:
    friend class TweenSystem;
    std::weak_ptr<const bool> target_;
    std::function<void(float)> apply_;  // eased progress 0..1
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
    bool killed_ = false;
    bool completed_ = false;
};

class TweenSystem : public System {
public:
    /// A tween on anything with a life token; apply gets the eased progress.
    Tween& add(LifeToken target, float seconds, std::function<void(float)> apply);
    void update(float scaledDt) override;
    size_t running() const;
    /// Stops every tween of a target.
    void killAll(const LifeToken& target);

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
};

namespace tween {
Tween& scale(Object& o, float to, float seconds);
Tween& scale(Object& o, const Vec3& to, float seconds);
Tween& move(Object& o, const Vec3& to, float seconds);
Tween& moveX(Object& o, float x, float seconds);
Tween& moveY(Object& o, float y, float seconds);
Tween& moveZ(Object& o, float z, float seconds);
Tween& localMove(Object& o, const Vec3& to, float seconds);
Tween& localMoveX(Object& o, float x, float seconds);
Tween& localMoveY(Object& o, float y, float seconds);
Tween& localMoveZ(Object& o, float z, float seconds);
/// A float from `from` to `to`, handed to the setter each frame.
Tween& value(LifeToken target, float from, float to, float seconds, std::function<void(float)> setter);
/// Stops every tween on the object.
void kill(Object& o);
}  // namespace tween

}  // namespace engine
