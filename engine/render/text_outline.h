#pragma once
// Outlined text baked into one picture: the glyphs' coverage stamped in the
// outline colour at the eight neighbours `spread` pixels away, then the
// glyphs in the text colour on top, composited once when the text is first
// drawn instead of nine blended draws every frame.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// `coverage`: w x h glyph alpha, top row first. Returns straight-alpha RGBA
/// of (w + 2 spread) x (h + 2 spread): drawn with ordinary alpha blending it
/// gives what the nine stamps gave.
std::vector<uint8_t> bakeOutline(const std::vector<uint8_t>& coverage, int w, int h, int spread, Color text, Color outline);

}  // namespace engine
