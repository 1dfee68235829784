#pragma once
// How the 1280x720 canvas maps to a window: scaled uniformly to fit and
// centred (letterboxed), so nothing laid out for 1280x720 is cut off on a
// window of another shape. Canvas y is up; window y is down.
#include "engine/core/math.h"

namespace engine::ui {

struct CanvasFit {
    float scale = 1.f;
    /// Window pixels from the window's lower-left corner to the canvas origin.
    Vec2 offset{0.f};
};

CanvasFit fitCanvas(float windowWidth, float windowHeight);
/// A window point (pixels, origin top left) in canvas pixels.
Vec2 windowToCanvas(const CanvasFit& fit, float windowHeight, Vec2 windowPoint);

}  // namespace engine::ui
