// The size a text is drawn at to fit its box, with a font whose letters are
// all half as wide as the size and whose lines stand 1.25 sizes apart.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text_fit.h"

using engine::ui::fittedTextPx;
using engine::ui::TextMeasure;
using engine::ui::wrappedLines;

namespace {
const TextMeasure kMono{[](std::string_view line, int px) { return static_cast<int>(line.size()) * px / 2; },
                        [](int px) { return px * 5 / 4; }, nullptr};
}  // namespace

TEST(TextFit, ShrinksOnlyWhatWouldBeCutOrStandTaller) {
    const struct {
        const char* text;
        int px, width, height;
        int want;
    } cases[] = {
        {"PLAY", 20, 100, 30, 20},                   // 40 px wide: as it is
        {"EINSTELLUNGEN", 20, 100, 30, 15},          // one word of 13 letters: 100 / 6.5
        {"two words", 20, 100, 30, 20},              // 90 px: one line
        // 17 letters: three lines at 20 px; two ("three short" / "words") from 18 px,
        // which stand 2 x 15 = 30 px at 12 px, or 2 x 22 = 44 px at 18.
        {"three short words", 20, 100, 30, 12},
        {"three short words", 20, 100, 60, 18},
        {"three short words", 20, 200, 30, 20},      // 170 px: one line
        {"one\ntwo\nthree", 20, 100, 60, 16},        // three lines at 16 px: 3 x 20 = 60
        {"three short words", 20, 100, 0, 20},       // no height given: the width only
        {"", 20, 100, 30, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedTextPx(c.text, c.px, c.width, c.height, kMono), c.want)
            << '"' << c.text << "\" in " << c.width << "x" << c.height;
}

TEST(TextFit, CountsTheLinesAWrapMakes) {
    EXPECT_EQ(wrappedLines("", 20, 100, kMono), 0);
    EXPECT_EQ(wrappedLines("a b c", 20, 100, kMono), 1);
    EXPECT_EQ(wrappedLines("aaaa bbbb cccc", 20, 100, kMono), 2);  // "aaaa bbbb" is 90 px
    EXPECT_EQ(wrappedLines("a\n\nb", 20, 100, kMono), 3);
    EXPECT_EQ(wrappedLines("aaaaaaaaaaaa b", 20, 100, kMono), 2) << "a word wider than the box takes its own line";
}
