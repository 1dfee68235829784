#pragma once
// Easing curves: progress in [0, 1] to eased progress, exactly 0 at 0 and 1 at 1.

namespace engine {

enum class Ease {
    OutQuad,  // the default
    Linear,
    InQuad,
    OutBounce,
    InBounce,
    Flash,     // flashes between start and end, then settles
    InFlash,
    OutFlash,
};

/// The eased progress of t (clamped to [0, 1]).
float evaluate(Ease ease, float t);

}  // namespace engine
