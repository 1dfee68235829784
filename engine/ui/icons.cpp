/*
 * Draws the interface icons from code and hands them out as cached sprites. Small builders return
 * Shape functions that say whether a point is covered, and combinators join, cut or clip them into
 * one shape per name. shapeFor() picks the shape and generate() samples it into pixels. icon()
 * gives a sprite without running the drawing, while iconPicture() runs it on the first request for
 * a name; each keeps its own cache for the life of the program.
 */
#include "engine/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Icons are drawn as coverage functions over [-1, 1]^2 (y up), supersampled.
using Shape = std::function<bool(float, float)>;
// A point in icon space: x runs right and y up, with the centre at 0, 0.
struct P {
    float x, y;
};

Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// r is the outer radius and w the thickness measured inwards, so r = 0.75 with w = 0.18 covers
// distances 0.57 to 0.75.
Shape ring(float cx, float cy, float r, float w) {
    return [=](float x, float y) {
        const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return d <= r && d >= r - w;
    };
}
// The corners must come in ascending order; with x0 above x1 or y0 above y1 the box covers
// nothing.
Shape box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// Even-odd test: counts the edges crossed by a ray going right from the point, and an odd count
// means inside. The points may run either way round, and the last joins the first.
Shape poly(std::vector<P> pts) {
    return [pts = std::move(pts)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // Requiring the ends on different sides of y also skips horizontal edges, which would
            // otherwise divide by zero.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        }
        return in;
    };
}
// A stroke of full width w with round ends, since t is clamped to the nearest point between a and
// b. The two points must differ, because their squared distance is the divisor.
Shape segment(P a, P b, float w) {
    return [=](float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
        const float px = a.x + t * dx - x, py = a.y + t * dy - y;
        // Compares squares to avoid a root: w * w * 0.25 is half the width squared.
        return px * px + py * py <= w * w * 0.25f;
    };
}
Shape any(std::vector<Shape> parts) {
    return [parts = std::move(parts)](float x, float y) {
        for (auto& s : parts)
            if (s(x, y)) return true;
        return false;
    };
}
Shape minus(Shape a, Shape b) {
    return [=](float x, float y) { return a(x, y) && !b(x, y); };
}
// Keeps the part of a that lies inside b; the icons use it mostly to cut rings down to arcs.
Shape clipTo(Shape a, Shape b) {
    return [=](float x, float y) { return a(x, y) && b(x, y); };
}
// Cuts a 0.34 wide band out of the shape and draws a 0.16 wide stroke along its middle, which
// leaves a gap of 0.09 on either side so the slash stands out.
Shape slashed(Shape s) { return any({minus(s, segment({-0.85f, 0.85f}, {0.85f, -0.85f}, 0.34f)), segment({-0.8f, 0.8f}, {0.8f, -0.8f}, 0.16f)}); }

// d mirrors the drawing about x = 0. Mirroring swaps the ends of the shaft, so min and max put
// them back in the order box needs: for left, -0.7 and 0.15 become 0.7 and -0.15, giving a box
// from -0.15 to 0.7.
Shape arrow(bool right) {
    const float d = right ? 1.f : -1.f;
    return any({poly({{0.1f * d, 0.6f}, {0.8f * d, 0.f}, {0.1f * d, -0.6f}}), box(std::min(-0.7f * d, 0.15f * d), -0.2f, std::max(-0.7f * d, 0.15f * d), 0.2f)});
}
Shape arrowVertical(bool up) {
    const float d = up ? 1.f : -1.f;
    return any({poly({{-0.6f, 0.1f * d}, {0.f, 0.8f * d}, {0.6f, 0.1f * d}}), box(-0.2f, std::min(-0.7f * d, 0.15f * d), 0.2f, std::max(-0.7f * d, 0.15f * d))});
}
// The wedge opens the ring at the top, and the upright bar stands in that opening.
Shape power() {
    return any({minus(ring(0, -0.05f, 0.75f, 0.18f), poly({{0, -0.05f}, {-0.45f, 0.9f}, {0.45f, 0.9f}})), box(-0.09f, 0.0f, 0.09f, 0.85f)});
}
// Stays at x = 0 or less, which leaves the right half free for the sound waves or the cross.
Shape speaker() {
    return any({box(-0.8f, -0.25f, -0.45f, 0.25f), poly({{-0.5f, 0.25f}, {0.0f, 0.65f}, {0.0f, -0.65f}, {-0.5f, -0.25f}})});
}
Shape note() {
    return any({circle(-0.45f, -0.5f, 0.22f), circle(0.45f, -0.35f, 0.22f), box(-0.3f, -0.5f, -0.16f, 0.65f),
                box(0.6f, -0.35f, 0.74f, 0.8f) , poly({{-0.3f, 0.5f}, {0.74f, 0.65f}, {0.74f, 0.85f}, {-0.3f, 0.7f}})});
}
// Only the two strokes flip with d; the bar below them stays at the bottom either way.
Shape chevron(bool up) {
    const float d = up ? 1.f : -1.f;
    return any({segment({-0.6f, -0.25f * d}, {0.f, 0.35f * d}, 0.24f), segment({0.f, 0.35f * d}, {0.6f, -0.25f * d}, 0.24f),
                box(-0.7f, -0.75f, 0.7f, -0.6f)});
}
Shape gear() {
    Shape teeth = [](float x, float y) {
        const float a = std::atan2(y, x), d = std::sqrt(x * x + y * y);
        // Splits the circle into 8 turns of tooth and gap. atan2 scaled this way spans -4 to 4,
        // and adding 8 keeps fmod's input positive, so its result lies in 0 to 1; the first half
        // of each turn reaches 0.85 and the second 0.62.
        const float r = std::fmod(a * 8.f / 6.2831853f + 8.f, 1.f) < 0.5f ? 0.85f : 0.62f;
        return d <= r;
    };
    return minus(teeth, circle(0, 0, 0.28f));
}
Shape star() {
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top (a quarter turn) and steps 36 degrees, alternating tips at 0.9 with
        // notches at 0.38.
        const float a = 1.5707963f + i * 3.14159265f / 5.f, r = i % 2 ? 0.38f : 0.9f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return poly(pts);
}

// Builds the shape for a name, or an empty function for an unknown one, which the caller must test
// before calling. A new icon needs a branch here for its drawing and an entry in kIconNames for
// icon() to accept it.
Shape shapeFor(std::string_view n) {
    if (n == "engine_on") return power();
    if (n == "engine_off") return slashed(power());
    if (n == "dashboard_hide") return chevron(false);
    if (n == "dashboard_show") return chevron(true);
    if (n == "drive" || n == "arrow_up") return arrowVertical(true);
    if (n == "reverse" || n == "arrow_down") return arrowVertical(false);
    if (n == "check") return any({segment({-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.26f), segment({-0.2f, -0.5f}, {0.75f, 0.6f}, 0.26f)});
    if (n == "sound_on")
        return any({speaker(), clipTo(ring(0.0f, 0, 0.45f, 0.14f), box(0.1f, -1, 1, 1)), clipTo(ring(0.0f, 0, 0.8f, 0.14f), box(0.1f, -1, 1, 1))});
    if (n == "sound_off") return any({speaker(), segment({0.25f, 0.35f}, {0.85f, -0.35f}, 0.16f), segment({0.25f, -0.35f}, {0.85f, 0.35f}, 0.16f)});
    if (n == "music_on") return note();
    if (n == "music_off") return slashed(note());
    if (n == "arrow_left") return arrow(false);
    if (n == "arrow_right") return arrow(true);
    // The upper half of a ring forms the shackle. The two short posts have the ring's thickness of
    // 0.15 and carry its ends down into the body, whose top is at 0.1.
    if (n == "lock") return any({box(-0.6f, -0.8f, 0.6f, 0.1f), clipTo(ring(0, 0.1f, 0.45f, 0.15f), box(-1, 0.1f, 1, 1)), box(-0.45f, 0.0f, -0.3f, 0.15f), box(0.3f, 0.0f, 0.45f, 0.15f)});
    if (n == "pause") return any({box(-0.55f, -0.7f, -0.15f, 0.7f), box(0.15f, -0.7f, 0.55f, 0.7f)});
    if (n == "sos")  // a life buoy: a thick ring in four pieces
        return minus(ring(0, 0, 0.85f, 0.4f), any({segment({-0.9f, -0.9f}, {0.9f, 0.9f}, 0.22f), segment({-0.9f, 0.9f}, {0.9f, -0.9f}, 0.22f)}));
    if (n == "horn")
        return any({box(-0.9f, -0.12f, -0.45f, 0.12f), poly({{-0.45f, 0.12f}, {0.2f, 0.55f}, {0.2f, -0.55f}, {-0.45f, -0.12f}}),
                    clipTo(ring(0.1f, 0, 0.55f, 0.12f), box(0.35f, -1, 1, 1)), clipTo(ring(0.1f, 0, 0.85f, 0.12f), box(0.5f, -1, 1, 1))});
    // Subtracting the smaller outline from the larger leaves only a frame, which stands on a stem
    // and a foot.
    if (n == "mirror") return any({minus(poly({{-0.85f, 0.2f}, {-0.6f, 0.7f}, {0.6f, 0.7f}, {0.85f, 0.2f}, {0.6f, -0.3f}, {-0.6f, -0.3f}}),
                                         poly({{-0.62f, 0.2f}, {-0.45f, 0.52f}, {0.45f, 0.52f}, {0.62f, 0.2f}, {0.45f, -0.12f}, {-0.45f, -0.12f}})),
                                   box(-0.08f, -0.85f, 0.08f, -0.3f), box(-0.35f, -0.9f, 0.35f, -0.78f)});
    if (n == "fuel") return any({minus(box(-0.6f, -0.85f, 0.2f, 0.75f), box(-0.42f, 0.2f, 0.02f, 0.55f)), box(-0.75f, -0.9f, 0.35f, -0.75f),
                                 segment({0.2f, 0.4f}, {0.6f, 0.2f}, 0.12f), segment({0.6f, 0.2f}, {0.6f, -0.5f}, 0.12f), segment({0.6f, -0.5f}, {0.35f, -0.6f}, 0.12f)});
    // The mouth is the part of a ring below y = -0.1.
    if (n == "smile") return any({ring(0, 0, 0.9f, 0.14f), circle(-0.3f, 0.25f, 0.12f), circle(0.3f, 0.25f, 0.12f), clipTo(ring(0, 0.05f, 0.52f, 0.13f), box(-1, -1, 1, -0.1f))});
    if (n == "cash") return any({minus(box(-0.9f, -0.5f, 0.9f, 0.5f), box(-0.76f, -0.36f, 0.76f, 0.36f)), ring(0, 0, 0.26f, 0.1f), circle(0, 0, 0.08f)});
    if (n == "gear") return gear();
    if (n == "info") return any({ring(0, 0, 0.9f, 0.14f), circle(0, 0.4f, 0.12f), box(-0.1f, -0.55f, 0.1f, 0.15f)});
    if (n == "cart") return any({poly({{-0.6f, 0.45f}, {0.8f, 0.45f}, {0.6f, -0.25f}, {-0.45f, -0.25f}}), segment({-0.9f, 0.7f}, {-0.6f, 0.7f}, 0.12f),
                                 segment({-0.6f, 0.7f}, {-0.45f, -0.4f}, 0.12f), circle(-0.35f, -0.65f, 0.14f), circle(0.5f, -0.65f, 0.14f)});
    // The cup is a half disc with a box of the same width on top; the handles are half rings kept
    // only outside the cup's sides at x = -0.55 and 0.55.
    if (n == "trophy") return any({clipTo(circle(0, 0.35f, 0.55f), box(-1, -1, 1, 0.35f)), box(-0.55f, 0.35f, 0.55f, 0.8f),
                                   clipTo(ring(-0.55f, 0.45f, 0.3f, 0.1f), box(-1, -1, -0.55f, 1)), clipTo(ring(0.55f, 0.45f, 0.3f, 0.1f), box(0.55f, -1, 1, 1)),
                                   box(-0.1f, -0.55f, 0.1f, -0.15f), box(-0.45f, -0.85f, 0.45f, -0.55f)});
    if (n == "star") return star();
    if (n == "close") return any({segment({-0.65f, 0.65f}, {0.65f, -0.65f}, 0.28f), segment({-0.65f, -0.65f}, {0.65f, 0.65f}, 0.28f)});
    if (n == "play") return poly({{-0.5f, 0.75f}, {0.75f, 0.f}, {-0.5f, -0.75f}});
    if (n == "garage") return minus(any({poly({{-0.95f, 0.2f}, {0.f, 0.85f}, {0.95f, 0.2f}}), box(-0.75f, -0.85f, 0.75f, 0.25f)}),
                                    any({box(-0.5f, -0.85f, 0.5f, -0.05f)})) ;
    if (n == "bus")  // side view: body with windows, two wheels
        return any({minus(box(-0.95f, -0.45f, 0.95f, 0.55f),
                          any({box(-0.8f, 0.1f, -0.45f, 0.42f), box(-0.35f, 0.1f, 0.0f, 0.42f), box(0.1f, 0.1f, 0.45f, 0.42f),
                               box(0.58f, -0.3f, 0.82f, 0.42f)})),
                    circle(-0.55f, -0.55f, 0.2f), circle(0.55f, -0.55f, 0.2f)});
    if (n == "pedal_brake")  // a wide pad with ribs
        return minus(box(-0.7f, -0.85f, 0.7f, 0.85f), any({box(-0.5f, 0.45f, 0.5f, 0.6f), box(-0.5f, 0.05f, 0.5f, 0.2f),
                                                           box(-0.5f, -0.35f, 0.5f, -0.2f), box(-0.5f, -0.75f, 0.5f, -0.6f)}));
    if (n == "pedal_accelerator")  // a tall narrow pad with ribs
        return minus(box(-0.45f, -0.9f, 0.45f, 0.9f), any({box(-0.3f, 0.5f, 0.3f, 0.62f), box(-0.3f, 0.15f, 0.3f, 0.27f),
                                                           box(-0.3f, -0.2f, 0.3f, -0.08f), box(-0.3f, -0.55f, 0.3f, -0.43f)}));
    if (n == "restart")  // a circular arrow, open at the top right, its head at the gap
        return any({minus(ring(0, -0.05f, 0.75f, 0.2f), poly({{0.f, -0.05f}, {0.2f, 1.f}, {1.f, 1.f}, {1.f, 0.25f}})),
                    poly({{0.05f, 0.95f}, {0.6f, 0.6f}, {0.05f, 0.25f}})});
    if (n == "home")  // a house: roof, walls, a door
        return minus(any({poly({{-0.95f, 0.1f}, {0.f, 0.9f}, {0.95f, 0.1f}}), box(-0.7f, -0.85f, 0.7f, 0.15f)}),
                     box(-0.2f, -0.85f, 0.2f, -0.25f));
    return nullptr;
}

SpriteRef generate(std::string_view name) {
    auto sprite = makeSprite(std::string(name));
    Shape s = shapeFor(name);
    // An unknown name yields a sprite with the name alone; no size or pixels are set here.
    if (!s) return sprite;
    const int n = kIconSize;
    sprite->width = sprite->height = n;
    // Four bytes per pixel, all 255: the colour stays white throughout and the loop below rewrites
    // only the alpha.
    sprite->pixels.assign(static_cast<size_t>(n) * n * 4, 255);
    // 4 by 4 samples per pixel, so an edge gets one of 17 coverage levels instead of a hard step.
    constexpr int kSub = 4;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // The 0.5 takes the middle of each sub-cell: the first sample of a pixel lies
                    // 0.125 of a pixel in from its left edge.
                    const float x = ((col + (sx + 0.5f) / kSub) / n) * 2.f - 1.f;
                    // Flipped because row 0 is the top of the picture while icon space has y up.
                    const float y = 1.f - ((row + (sy + 0.5f) / kSub) / n) * 2.f;
                    hits += s(x, y) ? 1 : 0;
                }
            // Multiplies before the integer division, so 8 hits of 16 give 127 and 16 give 255;
            // dividing first would leave only 0 or 255.
            sprite->pixels[(static_cast<size_t>(row) * n + col) * 4 + 3] = static_cast<uint8_t>(hits * 255 / (kSub * kSub));
        }
    }
    return sprite;
}

}  // namespace

bool isIconName(std::string_view name) {
    return std::find(kIconNames.begin(), kIconNames.end(), name) != kIconNames.end();
}

// Sets a known icon's size without drawing it, so layout can use it at no drawing cost;
// iconPicture() supplies the pixels.
SpriteRef icon(std::string_view name) {
    // std::less<> lets find take the string_view directly, so a hit builds no string.
    static std::map<std::string, SpriteRef, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto sprite = makeSprite(std::string(name));
    if (isIconName(name)) {
        sprite->width = sprite->height = kIconSize;
    } else {
        log::warning("no icon named \"" + std::string(name) + "\"; drawn as a flat rectangle");
    }
    // Unknown names are cached too, so the warning appears once per name and not on each request.
    cache.emplace(std::string(name), sprite);
    return sprite;
}

// Sampling happens once per name, and later calls return the same sprite. Unlike icon(), it logs
// nothing for an unknown name.
SpriteRef iconPicture(std::string_view name) {
    static std::map<std::string, SpriteRef, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto sprite = generate(name);
    cache.emplace(std::string(name), sprite);
    return sprite;
}

}  // namespace engine
