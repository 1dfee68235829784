#pragma once
// The player's own folders, by the XDG base directory rules: a variable that
// holds a relative path is ignored, as if unset.
#include <filesystem>

namespace engine {

/// `$XDG_DATA_HOME/terminus`, else `~/.local/share/terminus`; empty without
/// either (no home to write into).
std::filesystem::path userDataDir();
/// `$XDG_CONFIG_HOME/terminus`, else `~/.config/terminus`; empty likewise.
std::filesystem::path userConfigDir();

/// The rule itself: `$variable` when it is an absolute path, else
/// `$HOME/underHome` when HOME is absolute, else empty.
std::filesystem::path xdgBaseDir(const char* variable, const char* underHome);

}  // namespace engine
