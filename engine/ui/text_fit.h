#pragma once
// The size a text is drawn at so that it fits its box: wrapped at the box's
// width (never inside a word), and no taller than the box. A text that fits
// keeps its size; one that does not is drawn smaller, never cut.
#include <functional>
#include <string_view>

namespace engine::ui {

/// How wide a line of text is at a size, and how far apart its lines are
/// (both in pixels); the renderer measures with its font.
struct TextMeasure {
    std::function<int(std::string_view line, int px)> width;
    std::function<int(int px)> lineSkip;
};

/// The number of lines `text` wraps into at `px` inside `boxWidth` (a word
/// wider than the box takes a line of its own); 0 for an empty text.
int wrappedLines(std::string_view text, int px, int boxWidth, const TextMeasure& measure);

/// The largest size up to `px` (not below `minPx`) at which `text` fits a box
/// of `boxWidth` x `boxHeight`; `boxHeight` 0 checks the width only.
int fittedTextPx(std::string_view text, int px, int boxWidth, int boxHeight, const TextMeasure& measure, int minPx = 4);

}  // namespace engine::ui
