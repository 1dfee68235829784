#pragma once
// When a view with a refresh interval is redrawn: every Nth frame, views
// spread over the frames by their phase (two mirrors at every second frame
// take turns), and at once whenever it has no picture of its own yet.
#include <cstdint>

namespace engine {

inline bool refreshDue(uint64_t frame, int interval, int phase, bool hasPicture) {
    if (interval <= 1 || !hasPicture) return true;
    const auto n = static_cast<uint64_t>(interval);
    return (frame + static_cast<uint64_t>(phase < 0 ? 0 : phase)) % n == 0;
}

}  // namespace engine
