#include "scenes/bus_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace scenes {

namespace {

// Shapes in picture units: x from 0 (tail) to 1 (nose), y from 0 (roof) down
// to 0.4 (the ground), so a unit is the picture's width.
using Shape = std::function<bool(float, float)>;

struct Layer {
    Shape shape;
    uint8_t r, g, b;
};

Shape roundBox(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}
Shape box(float x0, float y0, float x1, float y1) { return roundBox(x0, y0, x1, y1, 0.f); }
Shape disc(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

std::vector<Layer> busLayers() {
    constexpr float kGround = 0.4f, kWheelR = 0.052f;
    const float wheels[2] = {0.2f, 0.79f};
    std::vector<Layer> l;
    // Body, with a darker skirt and a white stripe.
    l.push_back({roundBox(0.02f, 0.03f, 0.98f, 0.35f, 0.03f), 255, 196, 36});
    l.push_back({[body = l.back().shape](float x, float y) { return y >= 0.27f && body(x, y); }, 226, 160, 20});
    l.push_back({box(0.025f, 0.235f, 0.975f, 0.25f), 250, 250, 244});
    // Roof edge.
    l.push_back({roundBox(0.04f, 0.02f, 0.95f, 0.045f, 0.01f), 236, 176, 28});
    // Side windows between pillars, the door and the windscreen.
    for (int i = 0; i < 6; ++i) {
        // Five windows, the middle door, one more window over the front axle.
        const float x0 = i < 5 ? 0.05f + 0.108f * float(i) : 0.73f;
        l.push_back({roundBox(x0, 0.075f, x0 + 0.092f, 0.19f, 0.008f), 28, 44, 72});
        l.push_back({box(x0 + 0.01f, 0.085f, x0 + 0.03f, 0.18f), 62, 92, 138});  // sheen
    }
    l.push_back({roundBox(0.6f, 0.075f, 0.71f, 0.33f, 0.008f), 40, 48, 62});     // door frame
    l.push_back({roundBox(0.608f, 0.085f, 0.652f, 0.32f, 0.006f), 28, 44, 72});  // door leaves
    l.push_back({roundBox(0.658f, 0.085f, 0.702f, 0.32f, 0.006f), 28, 44, 72});
    l.push_back({roundBox(0.86f, 0.065f, 0.975f, 0.2f, 0.012f), 28, 44, 72});    // windscreen
    l.push_back({box(0.875f, 0.075f, 0.89f, 0.19f), 62, 92, 138});
    // Destination sign above the windscreen.
    l.push_back({roundBox(0.87f, 0.04f, 0.965f, 0.058f, 0.004f), 20, 20, 24});
    l.push_back({box(0.878f, 0.045f, 0.957f, 0.053f), 255, 150, 30});
    // Lamps: headlight at the nose, tail light at the back.
    l.push_back({roundBox(0.955f, 0.28f, 0.98f, 0.31f, 0.006f), 255, 248, 210});
    l.push_back({roundBox(0.02f, 0.27f, 0.035f, 0.31f, 0.004f), 220, 40, 36});
    // Wheel arches, tyres, rims and hubs.
    for (float wx : wheels) l.push_back({disc(wx, 0.345f, kWheelR + 0.012f), 34, 30, 26});
    for (float wx : wheels) l.push_back({disc(wx, kGround - kWheelR, kWheelR), 26, 26, 30});
    for (float wx : wheels) l.push_back({disc(wx, kGround - kWheelR, kWheelR * 0.58f), 190, 194, 202});
    for (float wx : wheels) l.push_back({disc(wx, kGround - kWheelR, kWheelR * 0.2f), 70, 74, 82});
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
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float x = (col + (sx + 0.5f) / kSub) / unit;
                    const float y = (row + (sy + 0.5f) / kSub) / unit - yOffset;
                    // The topmost layer covering the sample paints it.
                    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
                        if (!it->shape(x, y)) continue;
                        r += it->r, g += it->g, b += it->b, a += 1.f;
                        break;
                    }
                }
            }
            uint8_t* px = &sprite->pixels[(static_cast<size_t>(row) * width + col) * 4];
            if (a > 0.f) {
                // Colour of the covered samples, opacity from their share.
                px[0] = static_cast<uint8_t>(r / a);
                px[1] = static_cast<uint8_t>(g / a);
                px[2] = static_cast<uint8_t>(b / a);
                px[3] = static_cast<uint8_t>(std::lround(255.f * a / (kSub * kSub)));
            }
        }
    }
    sprite->version = 1;
    return sprite;
}

}  // namespace scenes
