/*
 * Serves every draw from one shared generator, so the same seed and the same order of calls repeat
 * the results.
 */
#include "engine/core/random.h"

#include <random>

namespace engine::random {
namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void seed(uint64_t value) { generator().seed(value); }

int range(int lo, int hi) {
    // An empty range returns lo without drawing, leaving the sequence where it was.
    if (hi < lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(generator());
}

float rangeFloat(float lo, float hi) {
    if (!(hi > lo)) return lo;
    std::uniform_real_distribution<float> dist(lo, hi);
    return dist(generator());
}

}  // namespace engine::random
