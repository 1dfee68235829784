#pragma once
// What the UI asks the renderer to draw this frame: flat or pictured
// quads, texts and carets, in canvas pixels (1280x720, y up), in the order
// they are painted. The widgets decide what they look like here; the
// renderer only draws the list and knows no widget.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

namespace engine::ui {

struct DrawCommand {
    enum class Kind : uint8_t { Quad, Text, Caret };
    Kind kind = Kind::Quad;
    Vec2 lo{0.f}, hi{0.f};
    Color color = colors::white;
    /// Quads: the picture (none for a flat colour), shown from the left up
    /// to `fill` of its width.
    SpriteRef sprite;
    float fill = 1.f;
    /// Texts: the string and its look; the box is where it is laid out.
    /// Carets stand after `text` set at `fontSize` from the box's left.
    std::string text;
    int fontSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    Color outline = colors::clear;
    /// The element's vertical scale (a pop-up growing from nothing).
    float scaleY = 1.f;

    bool flat() const { return kind == Kind::Quad && !sprite; }
};

struct DrawList {
    std::vector<DrawCommand> commands;
};

/// Every active canvas in drawing order; `frame` paces the caret's blink.
void buildDrawList(World& world, uint64_t frame, DrawList& out);

/// How much of what lies under the list its see-through flat quads over
/// the whole window take away, one over another (0 none, 1 all), on a
/// window of this size: the shade behind a modal dialog.
float shadeOverWindow(const DrawList& list, float windowWidth, float windowHeight);

}  // namespace engine::ui
