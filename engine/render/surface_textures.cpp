/*
 * Paints square RGBA surface textures from arithmetic alone, without image files. A hash gives
 * each texel or cell a repeatable random value, noise blends such values smoothly, and the
 * painters build on these, most of them drawing joints, windows or signs over a layer of grain.
 * Seeds are fixed, so one size gives the same pictures each time. generateSurfaceTextures runs the
 * painters, and halveTexture makes a half-size copy of a picture.
 */
#include "engine/render/surface_textures.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Works in unsigned arithmetic, where overflow wraps, and keeps 16 bits, so the result lies
// between 0 and 1 inclusive.
float hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Smooth value noise that wraps at `period` cells, so the texture tiles.
float noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The double modulo keeps negative indices in range, and wrapping the far neighbour joins the
    // edges: with period 8, cell 7 blends towards cell 0. Callers therefore scale u and v by the
    // period itself.
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

struct Image {
    int size;
    std::vector<uint8_t> px;
    explicit Image(int s) : size(s), px(static_cast<size_t>(s) * s * 4, 255) {}
    // Tinted texel: v around 0.5 is the material's own colour.
    void tinted(int x, int y, float r, float g, float b) { set(x, y, r, g, b, 1.f); }
    void set(int x, int y, float r, float g, float b, float a) {
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        // Clamping comes first because converting an out-of-range float to a byte is undefined;
        // adding 0.5 rounds, so 0.5 becomes 128.
        const auto c = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        p[0] = c(r), p[1] = c(g), p[2] = c(b), p[3] = c(a);
    }
};

// Fine grain plus soft blotches around the material colour.
Image grain(int n, float fine, float coarse, int seed) {
    Image im(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            // Each term is centred on zero, so the mean stays near 0.5; asphalt's 0.14 and 0.1
            // keep g between 0.355 and 0.645.
            const float g = 0.5f + fine * (hash(x, y, seed) - 0.5f) + coarse * (noise(u * 8, v * 8, 8, seed + 1) - 0.5f) +
                            0.5f * coarse * (noise(u * 32, v * 32, 32, seed + 2) - 0.5f);
            im.tinted(x, y, g, g, g);
        }
    return im;
}

Image asphalt(int n) {
    Image im = grain(n, 0.14f, 0.1f, 3);
    // A few pale stones in the mix.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (hash(x, y, 9) > 0.985f) im.tinted(x, y, 0.66f, 0.66f, 0.66f);
    return im;
}

Image grass(int n) {
    Image im(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            const float patch = noise(u * 6, v * 6, 6, 21) - 0.5f, blade = hash(x, y, 22) - 0.5f;
            const float g = 0.5f + 0.07f * patch + 0.1f * blade;
            // Where patch is positive, red and blue drop below green: patch 0.5 and blade 0 give
            // 0.51, 0.535, 0.495.
            im.tinted(x, y, g - 0.05f * patch, g, g - 0.08f * patch);
        }
    return im;
}

// Slabs in a square grid with dark joints; each slab a shade of its own.
Image slabs(int n, int perSide, int seed) {
    Image im = grain(n, 0.08f, 0.05f, seed);
    // perSide must not exceed n, or cell becomes 0 and the divisions below fail. At n 256 with 4
    // slabs a side, cell is 64 and joint 2.
    const int cell = n / perSide, joint = std::max(1, n / 128);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int cx = x / cell, cy = y / cell;
            const uint8_t* p = &im.px[(static_cast<size_t>(y) * n + x) * 4];
            // The grain is grey, so red stands for all three channels. Hashing the slab's indices
            // shifts all its texels alike, by at most 0.03 either way.
            float g = static_cast<float>(p[0]) / 255.f + 0.06f * (hash(cx, cy, seed + 5) - 0.5f);
            if (x % cell < joint || y % cell < joint) g = 0.3f;
            im.tinted(x, y, g, g, g);
        }
    return im;
}

// Kerb stones: 1 m blocks along the street, a bright top edge.
Image kerb(int n) {
    Image im = grain(n, 0.1f, 0.05f, 31);
    const int block = n / 2, joint = std::max(1, n / 100);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const uint8_t* p = &im.px[(static_cast<size_t>(y) * n + x) * 4];
            float g = static_cast<float>(p[0]) / 255.f + 0.08f;
            if (x % block < joint) g = 0.32f;
            im.tinted(x, y, g, g, g);
        }
    return im;
}

// t is the height up the pane, roughly 0 to 1, and brightens all three channels. Alpha 0 sets
// these texels apart from tinted ones, which carry 1.
void glass(Image& im, int x, int y, float t) {
    // Sky reflected in the upper part, darker below.
    const float r = 0.32f + 0.25f * t, g = 0.42f + 0.25f * t, b = 0.55f + 0.22f * t;
    im.set(x, y, r, g, b, 0.f);
}

// One storey, one window bay: plaster wall, a framed window, a floor band.
Image facade(int n) {
    Image im = grain(n, 0.06f, 0.06f, 41);
    const float s = static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / s, v = 1.f - static_cast<float>(y) / s;  // v up
            const bool inWin = u > 0.2f && u < 0.8f && v > 0.3f && v < 0.75f;
            const bool frame = u > 0.18f && u < 0.82f && v > 0.27f && v < 0.77f;
            // The frame's rectangle contains the window's, so the window must be tested first.
            // Texels matching no branch keep the plaster grain.
            if (inWin) {
                const bool bar = std::abs(u - 0.5f) < 0.012f;
                if (bar) im.tinted(x, y, 0.34f, 0.34f, 0.34f);
                else glass(im, x, y, (v - 0.3f) / 0.45f + 0.15f * (u - 0.5f));
            } else if (frame) {
                im.tinted(x, y, 0.72f, 0.72f, 0.72f);
            } else if (v < 0.06f) {
                im.tinted(x, y, 0.4f, 0.4f, 0.4f);  // band between storeys
            }
        }
    return im;
}

// The ground floor: a wide shop window with a door and a sign band above.
Image shopFront(int n) {
    Image im = grain(n, 0.06f, 0.05f, 51);
    const float s = static_cast<float>(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / s, v = 1.f - static_cast<float>(y) / s;
            if (v > 0.74f && v < 0.92f) {
                im.set(x, y, 0.62f, 0.12f, 0.1f, 0.f);  // sign band
                // Hashing x in steps of six with y fixed gives upright strokes, about 65 in 100 of
                // them painted, like lettering.
                if (v > 0.8f && v < 0.86f && u > 0.2f && u < 0.8f && hash(x / 6, 0, 52) > 0.35f) im.set(x, y, 0.95f, 0.9f, 0.75f, 0.f);
            } else if (v > 0.05f && v < 0.7f && u > 0.06f && u < 0.94f) {
                const bool door = u > 0.68f && u < 0.88f;
                // Tested before door and glass, because the sill crosses both.
                if (std::abs(u - 0.66f) < 0.012f || (v > 0.05f && v < 0.09f)) im.tinted(x, y, 0.3f, 0.3f, 0.3f);
                else if (door) im.set(x, y, 0.22f, 0.2f, 0.2f, 0.f);
                else glass(im, x, y, (v - 0.05f) / 0.65f * 0.6f);
            } else if (v <= 0.05f) {
                im.tinted(x, y, 0.36f, 0.36f, 0.36f);
            }
        }
    return im;
}

}  // namespace

float surfaceTextureTile(SurfaceTexture t) {
    switch (t) {
        case SurfaceTexture::None: return 1.f;
        case SurfaceTexture::Asphalt: return 6.f;
        case SurfaceTexture::Kerb: return 2.f;
        case SurfaceTexture::Pavement: return 4.f;
        case SurfaceTexture::Grass: return 8.f;
        case SurfaceTexture::Facade: return 4.f;
        case SurfaceTexture::ShopFront: return 4.f;
    }
    return 1.f;
}

std::vector<uint8_t> halveTexture(const std::vector<uint8_t>& rgba, int size) {
    // A size of 1 stays 1, and the clamps in at make its missing neighbours read the same texel.
    const int half = std::max(1, size / 2);
    std::vector<uint8_t> out(static_cast<size_t>(half) * half * 4);
    const auto at = [&](int x, int y, int c) {
        return int(rgba[(static_cast<size_t>(std::min(y, size - 1)) * size + std::min(x, size - 1)) * 4 + c]);
    };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to the nearest value: 1, 1, 0, 0 sum to 2 and give 1, not 0.
                out[(static_cast<size_t>(y) * half + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

std::vector<std::vector<uint8_t>> generateSurfaceTextures(int n) {
    std::vector<std::vector<uint8_t>> out;
    // The order follows the cases in surfaceTextureTile without None, so asphalt has index 0.
    out.push_back(asphalt(n).px);
    out.push_back(kerb(n).px);
    out.push_back(slabs(n, 4, 61).px);
    out.push_back(grass(n).px);
    out.push_back(facade(n).px);
    out.push_back(shopFront(n).px);
    return out;
}

}  // namespace engine
