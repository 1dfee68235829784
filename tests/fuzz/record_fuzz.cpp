// The saved-progress record read from the text stored under "GameData", as
// the keeper reads it at start-up. Whatever the text, the reader gives a
// record or a reason; a record it gives is what the next save writes, and
// that text reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const game::ParsedGameData parsed = game::parseGameData(text);
    if (!parsed.record) {
        // Only an empty text is a first run; anything else that gives no record says why.
        if (text.empty() != parsed.error.empty()) {
            std::fprintf(stderr, "no record and %s reason\n", parsed.error.empty() ? "no" : "a");
            std::abort();
        }
        return 0;
    }
    const std::string saved = parsed.record->toText();
    const game::ParsedGameData again = game::parseGameData(saved);
    if (!again.record || again.record->toText() != saved) {
        std::fprintf(stderr, "the saved record does not read back: %s\n", saved.c_str());
        std::abort();
    }
    return 0;
}
