#include "engine/ui/text_fit.h"

#include <algorithm>
#include <string>

namespace engine::ui {
namespace {

// Lines of one paragraph (no '\n'), and whether every word fits the width.
int paragraphLines(std::string_view para, int px, int boxWidth, const TextMeasure& m, bool& wordsFit) {
    int lines = 0;
    std::string line;
    for (size_t at = 0; at <= para.size();) {
        const size_t end = std::min(para.find(' ', at), para.size());
        const std::string_view word = para.substr(at, end - at);
        at = end + 1;
        if (word.empty()) {
            if (end >= para.size()) break;
            continue;
        }
        if (m.width(word, px) > boxWidth) wordsFit = false;
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && m.width(joined, px) > boxWidth) {
            ++lines;
            line = std::string(word);
        } else {
            line = joined;
        }
        if (end >= para.size()) break;
    }
    return lines + 1;
}

int linesAndFit(std::string_view text, int px, int boxWidth, const TextMeasure& m, bool& wordsFit) {
    if (text.empty()) return 0;
    int lines = 0;
    for (size_t at = 0;;) {
        const size_t nl = text.find('\n', at);
        lines += paragraphLines(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at), px,
                                boxWidth, m, wordsFit);
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    return lines;
}

}  // namespace

int wrappedLines(std::string_view text, int px, int boxWidth, const TextMeasure& measure) {
    bool wordsFit = true;
    return linesAndFit(text, px, boxWidth, measure, wordsFit);
}

int fittedTextPx(std::string_view text, int px, int boxWidth, int boxHeight, const TextMeasure& measure, int minPx) {
    if (boxWidth <= 0 || text.empty()) return px;
    for (int size = px; size > minPx; --size) {
        bool wordsFit = true;
        int lines = linesAndFit(text, size, boxWidth, measure, wordsFit);
        int height = lines * measure.lineSkip(size);
        // The font's own wrapping is asked only when it may break the text:
        // one line clearly narrower than the box stays one line.
        const bool oneLine = text.find('\n') == std::string_view::npos && measure.width(text, size) * 100 <= boxWidth * 97;
        if (measure.wrappedHeight && boxHeight > 0 && wordsFit && !oneLine) {
            height = measure.wrappedHeight(text, size, boxWidth);
            lines = (height + measure.lineSkip(size) / 2) / std::max(1, measure.lineSkip(size));
        }
        // A single line may stand a little over a box drawn tight round it.
        const bool tallEnough = boxHeight <= 0 || lines <= 1 || height <= boxHeight;
        if (wordsFit && tallEnough) return size;
    }
    return minPx;
}

}  // namespace engine::ui
