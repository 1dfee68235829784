#pragma once
// The OpenGL 3.3 renderer: every active camera in depth order, then the UI
// canvases on top. Needs a current GL context; the window platform owns it.
//
// Cost: models are drawn instanced, one draw call per primitive shape (and
// per opaque/transparent pass), whatever the number of objects or
// materials; texts are rasterised once and kept while they stay on screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the world into the offscreen frame of the given size.
    void render(World& world, int width, int height);
    /// Copies the offscreen frame to the window's framebuffer.
    void present(int width, int height);
    /// RGBA rows from the top of the last frame; empty before the first.
    std::vector<uint8_t> readFrame(int& width, int& height) const;
    /// Draw calls of the last frame (for the benchmark).
    int drawCalls() const;
    /// Triangles submitted in the last frame, 3D and UI.
    int64_t triangles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
