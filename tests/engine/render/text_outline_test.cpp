// Baked outlines read as the nine blended stamps did: the old way is
// replayed here pixel by pixel over a background and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/text_outline.h"

using namespace engine;

namespace {

// A small glyph: an "L" with soft (partly covered) edge pixels.
constexpr int kW = 5, kH = 6;
const std::vector<uint8_t> kGlyph = {
    255, 0,   0,   0,   0,    //
    255, 0,   0,   0,   0,    //
    255, 0,   0,   0,   0,    //
    255, 0,   0,   0,   0,    //
    255, 128, 128, 128, 64,   //
    255, 255, 255, 255, 128,  //
};

struct Rgb {
    float r, g, b;
};

// One blended draw (source alpha, one minus source alpha) of a tinted glyph.
void stamp(std::vector<Rgb>& img, int W, int ox, int oy, Color c, float alphaScale) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float a = alphaScale * c.a * kGlyph[static_cast<size_t>(y * kW + x)] / 255.f;
            Rgb& p = img[static_cast<size_t>((y + oy) * W + x + ox)];
            p = {c.r * a + p.r * (1 - a), c.g * a + p.g * (1 - a), c.b * a + p.b * (1 - a)};
        }
}

}  // namespace

TEST(TextOutline, BakedPictureMatchesTheNineStamps) {
    const int d = 2, W = kW + 2 * d, H = kH + 2 * d;
    const Color text = Color::rgb(255, 230, 40), outline{0.f, 0.f, 0.f, 0.8f};
    const auto baked = bakeOutline(kGlyph, kW, kH, d, text, outline);
    ASSERT_EQ(baked.size(), static_cast<size_t>(W * H * 4));
    for (const Rgb background : {Rgb{1, 1, 1}, Rgb{0.2f, 0.5f, 0.9f}}) {
        std::vector<Rgb> old(static_cast<size_t>(W * H), background);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) stamp(old, W, d + d * dx, d + d * dy, outline, 1.f);
        stamp(old, W, d, d, text, 1.f);
        std::vector<Rgb> now(static_cast<size_t>(W * H), background);
        for (size_t i = 0; i < now.size(); ++i) {
            const float a = baked[i * 4 + 3] / 255.f;
            now[i] = {baked[i * 4] / 255.f * a + background.r * (1 - a), baked[i * 4 + 1] / 255.f * a + background.g * (1 - a),
                      baked[i * 4 + 2] / 255.f * a + background.b * (1 - a)};
        }
        for (size_t i = 0; i < now.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(now[i].r, old[i].r, 2.f / 255.f);
            EXPECT_NEAR(now[i].g, old[i].g, 2.f / 255.f);
            EXPECT_NEAR(now[i].b, old[i].b, 2.f / 255.f);
        }
    }
}

TEST(TextOutline, GlyphsInTextColourRingedByTheOutline) {
    const int d = 1;
    const auto baked = bakeOutline(kGlyph, kW, kH, d, colors::white, colors::black);
    const int W = kW + 2 * d;
    auto px = [&](int x, int y) { return &baked[static_cast<size_t>((y * W + x) * 4)]; };
    EXPECT_EQ(px(d, d)[0], 255);      // the glyph's top pixel stays white
    EXPECT_EQ(px(d + 1, d)[0], 0);    // just right of it: outline
    EXPECT_EQ(px(d + 1, d)[3], 255);
    EXPECT_EQ(px(W - 1, 0)[3], 0);    // far corner: nothing
}
