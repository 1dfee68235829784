#pragma once
// A campaign picture that is slow to decode yet within the picture budget:
// the largest side allowed, 8-bit colour and alpha, packed small enough for
// the download limit.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "net/test_pictures.h"

namespace testing_support {

inline std::string slowPng(uint32_t side = 4096) {
    // Every row through the costliest filter to undo (Paeth), on a gradient.
    std::string raw;
    raw.reserve(static_cast<size_t>(side) * (side * 4 + 1));
    for (uint32_t y = 0; y < side; ++y) {
        raw += '\4';
        for (uint32_t x = 0; x < side; ++x) raw += std::string{char(1), char(y == 0), char(0), char(x == 0)};
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    std::string out = pngHeader(side, side);
    // In pieces of 8 KiB, as encoders write them.
    for (size_t at = 0; at < packed.size(); at += 8192) picture_detail::chunk(out, "IDAT", packed.substr(at, 8192));
    picture_detail::chunk(out, "IEND", "");
    return out;
}

}  // namespace testing_support
