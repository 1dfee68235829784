#include "scenes/bus_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace scenes {

namespace {

// Shapes in picture units: x from 0 (tail) to 1 (nose), y from 0 (roof) down
// to 0.4 (the ground), so a unit is the picture's width. Every shape is
// convex, so each row of samples crosses it in one span: the picture is
// painted span by span, which costs little enough to do before the first
// frame.
struct Layer {
    float x0, y0, x1, y1;  // the bounds; a disc's centre is their middle
    float radius;          // of the corners; a disc is all corner
    float fromY;           // nothing above this line (the body's skirt)
    uint8_t r, g, b;

    // The part of row `y` the shape covers, [a, b]; false when none.
    bool span(float y, float& a, float& b) const {
        if (y < y0 || y > y1 || y < fromY) return false;
        const float cy = std::clamp(y, y0 + radius, y1 - radius), dy = y - cy;
        if (std::abs(dy) > radius) return false;
        const float half = std::sqrt(radius * radius - dy * dy);
        a = x0 + radius - half;
        b = x1 - radius + half;
        return true;
    }
};

Layer roundBox(float x0, float y0, float x1, float y1, float radius, uint8_t r, uint8_t g, uint8_t b) {
    return {x0, y0, x1, y1, radius, -1.f, r, g, b};
}
Layer box(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b) {
    return roundBox(x0, y0, x1, y1, 0.f, r, g, b);
}
Layer disc(float cx, float cy, float radius, uint8_t r, uint8_t g, uint8_t b) {
    return roundBox(cx - radius, cy - radius, cx + radius, cy + radius, radius, r, g, b);
}

std::vector<Layer> busLayers() {
    constexpr float kGround = 0.4f, kWheelR = 0.052f;
    const float wheels[2] = {0.2f, 0.79f};
    std::vector<Layer> l;
    // Body, with a darker skirt and a white stripe.
    l.push_back(roundBox(0.02f, 0.03f, 0.98f, 0.35f, 0.03f, 255, 196, 36));
    Layer skirt = l.back();
    skirt.fromY = 0.27f;
    skirt.r = 226, skirt.g = 160, skirt.b = 20;
    l.push_back(skirt);
    l.push_back(box(0.025f, 0.235f, 0.975f, 0.25f, 250, 250, 244));
    // Roof edge.
    l.push_back(roundBox(0.04f, 0.02f, 0.95f, 0.045f, 0.01f, 236, 176, 28));
    // Side windows between pillars, the door and the windscreen.
    for (int i = 0; i < 6; ++i) {
        // Five windows, the middle door, one more window over the front axle.
        const float x0 = i < 5 ? 0.05f + 0.108f * float(i) : 0.73f;
        l.push_back(roundBox(x0, 0.075f, x0 + 0.092f, 0.19f, 0.008f, 28, 44, 72));
        l.push_back(box(x0 + 0.01f, 0.085f, x0 + 0.03f, 0.18f, 62, 92, 138));  // sheen
    }
    l.push_back(roundBox(0.6f, 0.075f, 0.71f, 0.33f, 0.008f, 40, 48, 62));     // door frame
    l.push_back(roundBox(0.608f, 0.085f, 0.652f, 0.32f, 0.006f, 28, 44, 72));  // door leaves
    l.push_back(roundBox(0.658f, 0.085f, 0.702f, 0.32f, 0.006f, 28, 44, 72));
    l.push_back(roundBox(0.86f, 0.065f, 0.975f, 0.2f, 0.012f, 28, 44, 72));    // windscreen
    l.push_back(box(0.875f, 0.075f, 0.89f, 0.19f, 62, 92, 138));
    // Destination sign above the windscreen.
    l.push_back(roundBox(0.87f, 0.04f, 0.965f, 0.058f, 0.004f, 20, 20, 24));
    l.push_back(box(0.878f, 0.045f, 0.957f, 0.053f, 255, 150, 30));
    // Lamps: headlight at the nose, tail light at the back.
    l.push_back(roundBox(0.955f, 0.28f, 0.98f, 0.31f, 0.006f, 255, 248, 210));
    l.push_back(roundBox(0.02f, 0.27f, 0.035f, 0.31f, 0.004f, 220, 40, 36));
    // Wheel arches, tyres, rims and hubs.
    for (float wx : wheels) l.push_back(disc(wx, 0.345f, kWheelR + 0.012f, 34, 30, 26));
    for (float wx : wheels) l.push_back(disc(wx, kGround - kWheelR, kWheelR, 26, 26, 30));
    for (float wx : wheels) l.push_back(disc(wx, kGround - kWheelR, kWheelR * 0.58f, 190, 194, 202));
    for (float wx : wheels) l.push_back(disc(wx, kGround - kWheelR, kWheelR * 0.2f, 70, 74, 82));
    return l;
}

}  // namespace

engine::SpriteRef busPicture(int width, int height) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "BusPicture";
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    const std::vector<Layer> layers = busLayers();
    constexpr int kSub = 4;  // supersampling per axis: smooth edges at any size
    const float unit = static_cast<float>(width);
    const float yOffset = (static_cast<float>(height) / unit - 0.4f) * 0.5f;  // centred vertically
    const int samples = width * kSub;
    // Per sample of one sample row: 1 + the topmost layer covering it, or 0.
    std::vector<uint8_t> top(static_cast<size_t>(samples));
    std::vector<float> sum(static_cast<size_t>(width) * 4);
    for (int row = 0; row < height; ++row) {
        std::fill(sum.begin(), sum.end(), 0.f);
        for (int sy = 0; sy < kSub; ++sy) {
            const float y = (row + (sy + 0.5f) / kSub) / unit - yOffset;
            std::fill(top.begin(), top.end(), uint8_t{0});
            // Later layers paint over earlier ones.
            for (size_t i = 0; i < layers.size(); ++i) {
                float a = 0.f, b = 0.f;
                if (!layers[i].span(y, a, b)) continue;
                // Sample s sits at x = (s + 0.5) / samples.
                const int first = std::max(0, static_cast<int>(std::ceil(a * samples - 0.5f)));
                const int last = std::min(samples - 1, static_cast<int>(std::floor(b * samples - 0.5f)));
                if (first <= last) std::fill(top.begin() + first, top.begin() + last + 1, static_cast<uint8_t>(i + 1));
            }
            for (int s = 0; s < samples; ++s) {
                if (top[size_t(s)] == 0) continue;
                const Layer& l = layers[top[size_t(s)] - 1u];
                float* px = &sum[size_t(s / kSub) * 4];
                px[0] += l.r, px[1] += l.g, px[2] += l.b, px[3] += 1.f;
            }
        }
        for (int col = 0; col < width; ++col) {
            const float* acc = &sum[size_t(col) * 4];
            uint8_t* px = &sprite->pixels[(static_cast<size_t>(row) * width + col) * 4];
            if (acc[3] > 0.f) {
                // Colour of the covered samples, opacity from their share.
                px[0] = static_cast<uint8_t>(acc[0] / acc[3]);
                px[1] = static_cast<uint8_t>(acc[1] / acc[3]);
                px[2] = static_cast<uint8_t>(acc[2] / acc[3]);
                px[3] = static_cast<uint8_t>(std::lround(255.f * acc[3] / (kSub * kSub)));
            }
        }
    }
    sprite->version = 1;
    return sprite;
}

}  // namespace scenes
