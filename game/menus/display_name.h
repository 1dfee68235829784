#pragma once
// The player's name as the menus show it. Names typed in the name panel are
// short; one read from a damaged or hand-edited save can be megabytes long,
// which no label can lay out. The stored name is never changed.
#include <cstddef>
#include <string>

namespace game {

/// Characters (not bytes) a menu label shows of the name.
inline constexpr std::size_t kShownNameLength = 16;

/// The name cut to `kShownNameLength` characters, with "…" when cut.
std::string displayName(const std::string& name);

}  // namespace game
