#pragma once
// Draws the UI canvases over the 3D view, canvas pixels scaled to the window
// (see engine/ui/canvas_scaler.h). Text is rasterised with SDL2_ttf and
// cached per string, size and alignment while it stays in use.
#include <cstdint>
#include <memory>

namespace engine {

class World;

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;
    /// Draws every active canvas; returns the draw calls made.
    int paint(World& world, int width, int height);
    /// Triangles of the last paint.
    int64_t triangles() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
