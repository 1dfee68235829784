#pragma once
// The command line of `terminus`.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

/// Limits a run can finish within: beyond them a run is a mistake.
inline constexpr double kMaxSeconds = 1e7;
inline constexpr long long kMaxFrames = 1000000000;
/// The sides a window may have, in pixels.
inline constexpr int kMinWindowSide = 320;
inline constexpr int kMaxWindowSide = 8192;

struct Options {
    bool headless = false;
    bool quiet = false;    // info lines off; warnings and errors kept
    bool verbose = false;  // detail lines on
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string configUrl;
    std::string screenshot;
    std::string startScene;
    int mode = 0;
    int level = 0;
    int bus = 0;
    std::string script;
    bool stats = false;
    /// One line a frame into this file: its time and what the renderer did.
    std::string frameLog;
    /// This run's window, over the options file (which keeps its own).
    bool fullscreen = false;
    std::optional<std::pair<int, int>> window;
};

/// Parses the command line. Returns nothing to run on, or the exit code to
/// leave with (0 after --help or --version, 2 after a bad option, its one-line message
/// already printed).
std::optional<int> parseOptions(int argc, const char* const* argv, Options& out);

}  // namespace app
