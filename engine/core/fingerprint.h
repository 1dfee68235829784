#pragma once
// FNV-1a over bytes, fed piece by piece: a quick fingerprint of what a frame,
// a shadow caster or a mesh is made of, to tell whether it changed.
#include <cstddef>
#include <cstdint>

namespace engine {

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;

    void mix(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        mix(&v, sizeof v);
    }
};

}  // namespace engine
