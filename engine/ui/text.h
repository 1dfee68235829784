#pragma once
// A text element, drawn with the game's font inside its rectangle.
//
// `text` is always the English text: the console, the log and the tests read
// it. What is drawn is its translation in the chosen language: a Text set
// from a message (`set`) is drawn from that message, so figures and names in
// a sentence go where each language puts them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/lang/lang.h"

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
    /// Off for what is never translated (a player's name, a bare figure).
    bool translate = true;

    /// Sets the text from a sentence with its parts.
    void set(lang::Message m) {
        text = m.english();
        message_ = std::move(m);
    }
    /// What is drawn: the translation of the message the text was last set
    /// from (while `text` still reads as it), else of `text` itself.
    std::string shown() const {
        if (!translate || lang::language() == "en") return text;
        if (!message_.empty() && message_.english() == text) return message_.shown();
        return lang::tr(text);
    }

private:
    lang::Message message_;
};

}  // namespace engine
