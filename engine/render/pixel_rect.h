#pragma once
// A rectangle of whole pixels, origin bottom left as GL counts them.

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
