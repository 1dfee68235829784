#pragma once
// What a picture may cost to decode, checked on its bytes before a decoder
// sees them: a PNG's extras (text, colour profiles, ...) are counted and left
// out, the pixels it inflates to are counted from its header, a JPEG's scans
// are counted. The decode itself then runs against a CPU-time limit.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/picture_check.h"

namespace engine::net {

struct PictureBudget {
    /// Bytes the decoder may inflate or hold: a 4096 x 4096 picture with
    /// 8-bit colour and alpha fits, a 16-bit one or a progressive JPEG of
    /// that size does not.
    size_t decodedBytes = 72u << 20;
    /// Bytes of a PNG's ancillary chunks (all skipped before decoding).
    size_t extraBytes = 256u << 10;
    /// Scans of a JPEG: a progressive one has about ten.
    int jpegScans = 64;
    /// CPU time of the decode on its thread.
    double cpuSeconds = 1.0;
};

/// The bytes to hand the decoder (a PNG without its ancillary chunks, a
/// JPEG as it is), or why the picture is refused.
struct BudgetVerdict {
    bool ok = false;
    std::string bytes;
    std::string why;
};

/// `check` is checkPicture's verdict on the same bytes (ok).
BudgetVerdict withinBudget(std::string_view bytes, const PictureCheck& check, const PictureBudget& budget);

}  // namespace engine::net
