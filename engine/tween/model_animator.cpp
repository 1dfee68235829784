/*
 * Plays one clip at a time by advancing a clock and sampling its channels onto the node objects.
 * play() picks the clip and poses it at once, update() moves the clock and poses again, and pose()
 * alone touches the objects without changing the clock.
 */
#include "engine/tween/model_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace engine {

bool ModelAnimator::play(std::string_view clip, bool loop, float offset) {
    const ModelAnimation* c = model ? model->findAnimation(clip) : nullptr;
    // An unknown name leaves the current clip and its time as they were.
    if (!c) return false;
    clip_ = c;
    loop_ = loop;
    time_ = offset;
    pose(time_);
    return true;
}

void ModelAnimator::update() {
    if (!clip_) return;
    time_ += world().time().deltaTime * speed;
    // With a duration of 2, a time of 2.3 wraps to 0.3 when looping and stays at 2 otherwise.
    if (clip_->duration > 0.f) time_ = loop_ ? std::fmod(time_, clip_->duration) : std::min(time_, clip_->duration);
    pose(time_);
}

void ModelAnimator::pose(float t) {
    if (!clip_) return;
    for (const AnimationChannel& ch : clip_->channels) {
        if (ch.times.empty() || ch.node < 0 || static_cast<size_t>(ch.node) >= nodes.size()) continue;
        Object* o = nodes[static_cast<size_t>(ch.node)].get();
        if (!o) continue;
        // The key at or before t and the one after it.
        const auto after = std::upper_bound(ch.times.begin(), ch.times.end(), t);
        // With keys at 0, 1 and 2, t = 1.25 gives b = 2, a = 1 and k = 0.25. Before the first key
        // both are 0 and k is 0; past the last key k clamps to 1, which holds the end value.
        const size_t b = std::min(static_cast<size_t>(after - ch.times.begin()), ch.times.size() - 1);
        const size_t a = b == 0 ? 0 : b - 1;
        const float span = ch.times[b] - ch.times[a];
        const float k = span > 0.f ? std::clamp((t - ch.times[a]) / span, 0.f, 1.f) : 0.f;
        const Vec4 va = ch.values[a], vb = ch.values[b];
        switch (ch.path) {
            case AnimationChannel::Path::Translation: o->setLocalPosition(Vec3(glm::mix(va, vb, k))); break;
            case AnimationChannel::Path::Scale: o->setLocalScale(Vec3(glm::mix(va, vb, k))); break;
            case AnimationChannel::Path::Rotation: {
                // Keys store x, y, z, w, but the constructor takes w first.
                const Quat qa(va.w, va.x, va.y, va.z), qb(vb.w, vb.x, vb.y, vb.z);
                o->setLocalRotation(glm::normalize(glm::slerp(qa, qb, k)));
                break;
            }
        }
    }
}

}  // namespace engine
