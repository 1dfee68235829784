#pragma once
// A quick 64-bit fingerprint of what a frame, a shadow caster or a mesh is
// made of, fed piece by piece, to tell whether it changed: eight bytes at a
// time, each word mixed in by a multiply and a fold (so every bit of it
// reaches every bit of the fingerprint), the last few bytes one by one as
// FNV-1a does.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;

    void mix(const void* data, size_t n) {
        constexpr uint64_t kPrime = 1099511628211ull;     // FNV's, for single bytes
        constexpr uint64_t kWord = 0x9E3779B97F4A7C15ull;  // 2^64 over the golden ratio, odd
        const auto* b = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            h = (h ^ w) * kWord;
            h ^= h >> 32;
        }
        for (; i < n; ++i) h = (h ^ b[i]) * kPrime;
    }
    template <class T>
    void add(const T& v) {
        mix(&v, sizeof v);
    }
};

}  // namespace engine
