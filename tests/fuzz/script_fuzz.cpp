// The script console's reader: a script is outside input (a file or
// standard input), split into lines and words before anything runs. Every
// line that holds a command comes out numbered in order with its words, and
// an `expect`/`until` comparison of any two words is answered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/console/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int errorLine = 0;
    std::string error;
    const auto lines = console::parseScript(text, errorLine, error);
    if ((errorLine > 0) != !error.empty()) std::abort();
    int previous = 0;
    for (const console::Line& line : lines) {
        if (line.number <= previous || line.words.empty()) std::abort();
        previous = line.number;
        for (const console::Word& w : line.words) {
            if (w.text.empty() && !w.quoted) std::abort();
        }
        // NAME OP VALUE, as `expect` reads it, whatever the words are.
        if (line.words.size() >= 3 && console::isOperator(line.words[1].text)) {
            (void)console::compareValues(line.words[0].text, line.words[1].text, line.words[2].text);
        }
    }
    return 0;
}
