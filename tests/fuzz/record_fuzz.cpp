// The saved-progress record read from the text stored under "GameData", as
// the keeper reads it at start-up, and written back as the next save does.
// Whatever the text: the reader gives a record or a reason; a member it
// takes reads as exactly what was stored; what it gives is saved as a text
// that reads back the same. A name typed by the player (any bytes) is saved
// as a record that reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/game_data.h"

namespace {
using Json = nlohmann::ordered_json;

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", what, text.c_str());
    std::abort();
}

// Every member the reader did not call wrong has the stored value, except
// null for an optional text, which reads as absent and is saved as "".
void checkMembersTaken(const std::string& text, const game::ParsedGameData& parsed) {
    const Json stored = Json::parse(text, nullptr, false);
    const Json saved = parsed.record->toJson();
    for (const auto& [name, value] : saved.items()) {
        const auto it = stored.find(name);
        if (it == stored.end() || it->is_null()) continue;
        if (std::find(parsed.wrongMembers.begin(), parsed.wrongMembers.end(), name) != parsed.wrongMembers.end()) {
            continue;
        }
        // By text: the library calls 18446744073709551615 equal to -1.
        if (it->dump() != value.dump()) fail(("member " + name + " read as " + value.dump()).c_str(), text);
    }
}

void checkReadsBack(const game::GameData& record) {
    const std::string saved = record.toText();
    const game::ParsedGameData again = game::parseGameData(saved);
    if (!again.record || !again.wrongMembers.empty() || again.record->toText() != saved) {
        fail("the saved record does not read back", saved);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const game::ParsedGameData parsed = game::parseGameData(text);
    if (!parsed.record) {
        // Only an empty text is a first run; anything else that gives no record says why.
        if (text.empty() != parsed.error.empty()) fail("no record, and the reason does not fit", text);
    } else {
        checkMembersTaken(text, parsed);
        checkReadsBack(*parsed.record);
    }

    game::GameData typed;
    typed.PlayerName = text;
    typed.SetPlayerName = true;
    checkReadsBack(typed);
    return 0;
}
