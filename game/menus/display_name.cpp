#include "game/menus/display_name.h"

namespace game {

std::string displayName(const std::string& name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (chars == kShownNameLength) return name.substr(0, i) + "\u2026";
        ++chars;
    }
    return name;
}

}  // namespace game
