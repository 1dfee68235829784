#pragma once
// The UI pass: the canvases' draw list (engine/ui/ui_draw_list.h) over the
// frame, canvas pixels scaled to the window (engine/ui/canvas_scaler.h).
// Texts are rasterised with SDL2_ttf and kept per string, size and look
// while they stay in use. Quads are gathered into runs of one state (flat
// and opaque: no texture read, no blending; flat and see-through; one
// picture), and a quad joins an earlier run of its state when nothing drawn
// since overlaps it, so a panel is a few draws whatever its widgets.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/pixel_rect.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class World;

class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    /// This frame's draw list from the world's canvases.
    void build(World& world);
    /// True when an opaque flat quad of the list covers the whole window,
    /// so nothing drawn before the UI would show.
    bool coversWindow(int width, int height) const;
    /// The window's whole pixels under the list's opaque flat quads (their
    /// pixels are all painted over, whatever was drawn before the UI).
    std::vector<PixelRect> coverRects(int width, int height) const;
    /// How much of what lies under the UI its see-through flat quads over
    /// the whole window take away (0 none, 1 all): the shade behind a
    /// modal dialog.
    float veil(int width, int height) const;
    /// Draws the list into the bound framebuffer; returns the draw calls made.
    int draw(int width, int height);
    /// Triangles of the last draw.
    int64_t triangles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
