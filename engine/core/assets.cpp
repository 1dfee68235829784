#include "engine/core/assets.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
fs::path executableDir() {
    std::array<char, 4096> buf{};
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return fs::current_path();
    return fs::path(std::string(buf.data(), static_cast<size_t>(n))).parent_path();
}
}  // namespace

fs::path generatedAssetDir() {
    // Test binaries live in build/tests/; the game's assets in build/assets.
    fs::path dir = executableDir();
    for (int i = 0; i < 3; ++i) {
        std::error_code ec;
        if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return executableDir() / "assets";
}

fs::path assetPath(std::string_view relative) {
    std::error_code ec;
    fs::path candidates[4];
    int n = 0;
    if (const char* env = std::getenv("TERMINUS_ASSETS"); env && *env) candidates[n++] = fs::path(env) / relative;
    candidates[n++] = generatedAssetDir() / relative;
#ifdef TERMINUS_SOURCE_ASSETS
    candidates[n++] = fs::path(TERMINUS_SOURCE_ASSETS) / relative;
#endif
    candidates[n++] = fs::current_path(ec) / "assets" / relative;
    for (int i = 0; i < n; ++i) {
        if (fs::exists(candidates[i], ec)) return candidates[i];
    }
    return candidates[n - 1];
}

}  // namespace engine
