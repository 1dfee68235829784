/*
 * Maps clamped progress to an eased value by a closed formula per curve, keeping no state; the In
 * variants of bounce and flash are their Out curves run backwards and flipped.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that touch 1 where they meet. As n is d squared, the first reaches 1 at t = 1/d;
// the next dips to 0.75 at t = 1.5/d and is back at 1 at 2/d.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Three flashes that die away: the value jumps ahead of its linear path and
// back while it travels.
float flashWave(float t) { return std::sin(t * kPi * 6.f) * 0.35f * (1.f - t); }
}  // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InBounce: return 1.f - outBounce(1.f - t);
        // The wave can overshoot, hence the clamp: at t = 0.25 it is -0.2625, and the sum -0.0125
        // becomes 0.
        case Ease::Flash: return std::clamp(t + flashWave(t), 0.f, 1.f);
        case Ease::OutFlash: {
            const float base = t * (2.f - t);
            return std::clamp(base + flashWave(t), 0.f, 1.f);
        }
        case Ease::InFlash: {
            const float u = 1.f - t;
            const float base = u * (2.f - u);
            return 1.f - std::clamp(base + flashWave(u), 0.f, 1.f);
        }
    }
    return t;
}

}  // namespace engine
