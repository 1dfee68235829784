#pragma once
// Frame time. The time scale multiplies every frame's delta; timers,
// routines, tweens and the 50 Hz physics step all run in scaled time.
#include <cstdint>

namespace engine {

struct Time {
    /// Any float >= 0; the game never sets 0.
    float timeScale = 1.f;
    /// Scaled seconds of the current frame.
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    /// Scaled and unscaled seconds since the world started.
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    /// The physics step, in scaled seconds.
    float fixedDeltaTime = 0.02f;
    /// At most this many physics steps run in one frame.
    int maxFixedSteps = 8;
    double fixedAccumulator = 0.0;
};

}  // namespace engine
