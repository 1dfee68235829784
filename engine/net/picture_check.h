#pragma once
// Looks at a downloaded picture before anything decodes it: only PNG and
// JPEG are taken, recognised by their signature, and the width and height
// their header states must be within kMaxPictureSide. Reads nothing past the
// header; never allocates by what the bytes say.
#include <string>
#include <string_view>

namespace engine::net {

enum class PictureFormat { Unknown, Png, Jpeg };

/// The largest width or height taken, in pixels.
inline constexpr int kMaxPictureSide = 4096;

struct PictureCheck {
    bool ok = false;
    PictureFormat format = PictureFormat::Unknown;
    /// As the header states them (also when refused for their size); 0 when unread.
    long long width = 0;
    long long height = 0;
    /// Why it was refused; empty when ok.
    std::string why;
};

/// The verdict on these bytes: ok only for a PNG or JPEG header whose
/// width and height are 1 to kMaxPictureSide.
PictureCheck checkPicture(std::string_view bytes);

}  // namespace engine::net
