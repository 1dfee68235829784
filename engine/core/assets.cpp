/*
 * Settles which folder the game's data is read from and turns relative names into paths inside it.
 * A search is first filled in from the environment, the running program and the build's settings,
 * then tried place by place, and gameData keeps the answer for the rest of the run. A failed
 * search is reported as a line of text in the result.
 */
#include "engine/core/assets.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/bounded_file.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// readlink writes no terminator, so the string is built from the returned length. A failure gives
// an empty path, which makes locateData skip the installed folder.
fs::path executablePath() {
    std::array<char, 4096> buf{};
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(buf.data(), static_cast<size_t>(n)));
}

// The error_code overload turns a file system error into "no" instead of an exception.
bool holdsData(const fs::path& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_regular_file(dir / kDataManifest, ec);
}
}  // namespace

DataSearch defaultDataSearch() {
    DataSearch s;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TERMINUS_DATA"); env && *env) s.override = env;
    s.executable = executablePath();
#ifdef TERMINUS_DATA_FROM_BIN
    s.installedRelative = TERMINUS_DATA_FROM_BIN;
#endif
#ifdef TERMINUS_BUILD_DATA
    s.buildTree = TERMINUS_BUILD_DATA;
#endif
    return s;
}

DataLocation locateData(const DataSearch& search) {
    // An explicit folder is taken or refused, never searched past: a
    // mistyped TERMINUS_DATA must not quietly run on other data.
    if (!search.override.empty()) {
        if (holdsData(search.override)) return {search.override, "TERMINUS_DATA", {}};
        return {{}, {}, "TERMINUS_DATA=" + search.override + " holds no game data (no " + std::string(kDataManifest) + ")"};
    }
    if (!search.executable.empty() && !search.installedRelative.empty()) {
        // With the program at /opt/g/bin/game and "../share/terminus", this gives
        // /opt/g/share/terminus.
        const fs::path installed = (search.executable.parent_path() / search.installedRelative).lexically_normal();
        if (holdsData(installed)) return {installed, "installed", {}};
    }
    if (holdsData(search.buildTree)) return {search.buildTree, "build tree", {}};
    std::string where = search.installedRelative.empty()
                            ? std::string("beside the program")
                            : (search.executable.parent_path() / search.installedRelative).lexically_normal().string();
    return {{}, {}, "game data not found in " + where + " (reinstall, or set TERMINUS_DATA to the data folder)"};
}

// A manifest that cannot be read is itself reported as the missing file.
std::optional<std::string> missingDataFile(const fs::path& dir) {
    const SmallFile manifest = readSmallFile(dir / kDataManifest);
    if (!manifest.ok()) {
        return std::string(kDataManifest) + (manifest.error.empty() ? "" : " (unreadable: " + manifest.error + ")");
    }
    std::error_code ec;
    std::string_view rest = manifest.text;
    while (!rest.empty()) {
        // A last line without a newline ends at the text's end: for "a\nb" the second pass finds
        // no newline, takes "b" and leaves nothing.
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) continue;
        // A line no file name is that long is damage; the message quotes its start.
        if (line.size() > 4096 || !fs::is_regular_file(dir / line, ec)) return clippedForMessage(line);
    }
    return std::nullopt;
}

const DataLocation& gameData() {
    static const DataLocation found = locateData(defaultDataSearch());
    return found;
}

// With no data found the folder is empty, so the relative path comes back as it is.
fs::path assetPath(std::string_view relative) { return gameData().dir / relative; }

}  // namespace engine
