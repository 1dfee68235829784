/*
 * Bakes outlined text on the CPU: the glyph alpha is layered into a float buffer eight times in
 * the outline colour and once in the text colour, then converted to straight-alpha bytes. The
 * buffer has d extra pixels on each side, so a glyph shifted by d still fits.
 */
#include "engine/render/text_outline.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<uint8_t> bakeOutline(const std::vector<uint8_t>& coverage, int w, int h, int d, Color text, Color outline) {
    const int W = w + 2 * d, H = h + 2 * d;
    // Premultiplied colour and alpha, layered with "over" in drawing order.
    std::vector<float> pr(static_cast<size_t>(W) * H * 4, 0.f);
    auto layer = [&](int ox, int oy, Color c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float a = c.a * static_cast<float>(coverage[static_cast<size_t>(y) * w + x]) / 255.f;
                if (a <= 0.f) continue;
                float* p = &pr[(static_cast<size_t>(y + d + oy) * W + (x + d + ox)) * 4];
                p[0] = c.r * a + p[0] * (1.f - a);
                p[1] = c.g * a + p[1] * (1.f - a);
                p[2] = c.b * a + p[2] * (1.f - a);
                p[3] = a + p[3] * (1.f - a);
            }
    };
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) layer(d * dx, d * dy, outline);
    layer(0, 0, text);
    std::vector<uint8_t> out(pr.size());
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (size_t i = 0; i < pr.size(); i += 4) {
        const float a = pr[i + 3];
        // Dividing by alpha undoes the premultiplying: a stored red of 0.25 at alpha 0.5 becomes
        // 0.5, byte 128. Zero alpha cannot be divided by and gives black.
        for (int k = 0; k < 3; ++k) out[i + static_cast<size_t>(k)] = a > 0.f ? byte(pr[i + static_cast<size_t>(k)] / a) : 0;
        out[i + 3] = byte(a);
    }
    return out;
}

}  // namespace engine
