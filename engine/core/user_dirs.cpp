/*
 * Builds the per-user data and config folders from environment variables, falling back to HOME,
 * without creating anything on disk.
 */
#include "engine/core/user_dirs.h"

#include <cstdlib>

namespace engine {
namespace fs = std::filesystem;

namespace {
const char* absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v == '/' ? v : nullptr;
}
}  // namespace

fs::path xdgBaseDir(const char* variable, const char* underHome) {
    if (const char* v = absoluteEnv(variable)) return fs::path(v);
    if (const char* home = absoluteEnv("HOME")) return fs::path(home) / underHome;
    return {};
}

fs::path userDataDir() {
    const fs::path base = xdgBaseDir("XDG_DATA_HOME", ".local/share");
    // An empty base must stay empty: appending to it would give the relative path terminus, under
    // the working directory.
    return base.empty() ? base : base / "terminus";
}

fs::path userConfigDir() {
    const fs::path base = xdgBaseDir("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "terminus";
}

}  // namespace engine
