#pragma once
// The OpenGL 3.3 renderer: every active camera in depth order, then the UI
// canvases on top, into the window's back buffer. Each frame is planned as
// data first (frame_plan.h) and then drawn by a fixed list of passes (see
// gl_renderer.cpp). Needs a current GL context; the window platform owns it.
//
// Cost: each camera draws only what its frustum, culling mask and the fog
// leave visible, instanced, one draw call per primitive shape (and per
// opaque/transparent pass), whatever the number of objects or materials.
// One shadow map pass follows the main camera; texts are rasterised once
// (outline included) and kept while they stay on screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_plan.h"
#include "engine/render/graphics_quality.h"

namespace engine {

class World;

class GlRenderer {
public:
    explicit GlRenderer(const GraphicsQuality& quality = {});
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the world into the window's back buffer of the given size:
    /// `prepare` then `draw`.
    void render(World& world, int width, int height);
    /// The frame's plan and instance data, from the world as it is now. It
    /// draws nothing, so it may run before the last frame is swapped out.
    void prepare(World& world, int width, int height);
    /// Draws the prepared frame into the back buffer and hands it to the
    /// driver (nothing when no frame was prepared since the last draw).
    void draw(World& world);
    /// RGBA rows from the top of the back buffer (call before the swap);
    /// empty before the first frame.
    std::vector<uint8_t> readFrame(int& width, int& height) const;
    /// The quality asked for (the options, the command line).
    const GraphicsQuality& quality() const;
    /// What this machine gives of it: the requested quality less any pass
    /// whose resources the driver could not make.
    GraphicsQuality actualQuality() const;
    /// Takes effect from the next frame (antialiasing only with a new window).
    void setQuality(const GraphicsQuality& quality);
    /// Draw calls of the last frame (for the benchmark).
    int drawCalls() const;
    /// Triangles submitted in the last frame, 3D and UI.
    int64_t triangles() const;
    /// The passes the last frame drew, one letter each in order: "S" the
    /// shadow ("s" with its still map redrawn), "K" kept views, "M" the main
    /// view, "P" post, "U" the UI.
    const std::string& passesDrawn() const;
    /// Kept views (mirrors, the mini map) the last frame redrew.
    int keptRedrawn() const;
    /// Milliseconds the last frame's `draw` spent in each pass (by `Pass`):
    /// the driver's set-up of it, and any wait for what it reads.
    std::array<float, kPasses> passMs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
