#pragma once
// A text element, drawn with the game's font inside its rectangle.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    Color color = colors::white;
    int fontSize = 28;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    /// Drawn round the glyphs so the text reads over a busy 3D view;
    /// fully transparent (the default) draws none.
    Color outline = colors::clear;
};

}  // namespace engine
