#pragma once
// Counters that stop at the 32-bit limits instead of wrapping round: a stored
// cash or score near the limit must never turn negative (nor be undefined).
#include <cstdint>
#include <limits>

namespace engine {

/// a + b, held within the int32 range.
constexpr int32_t saturatingAdd(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Past these the sum is out of range whatever `a` is; clamping first
    // keeps the 64-bit sum itself from overflowing.
    if (b > hi - lo) b = hi - lo;
    if (b < lo - hi) b = lo - hi;
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

}  // namespace engine
