#pragma once
// Seedable random numbers for the game (passenger counts, traffic choices).
#include <cstdint>

namespace engine::random {

/// Restarts the sequence from a seed (`--seed`).
void seed(uint64_t value);
/// A uniformly drawn whole number in [lo, hi], both inclusive.
int range(int lo, int hi);
/// A uniformly drawn float in [lo, hi).
float rangeFloat(float lo, float hi);

}  // namespace engine::random
