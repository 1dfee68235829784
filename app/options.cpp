/*
 * Turns the command line into an Options value or an exit code. The validators each wrap a C
 * parsing call in a CLI11 check that returns an empty text to accept and a short reason to refuse.
 * parseOptions binds the options to the fields of out, runs the parse, and then handles what is
 * left: the window text becomes a pair and the level is held against its real limit. A bad option
 * ends as one line on standard error and code 2.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "scenes/gameplay/level_layout.h"

#ifndef TERMINUS_VERSION
// Must stay a string literal, since it is joined to the literals beside it at compile time.
#define TERMINUS_VERSION "unknown"
#endif

namespace app {
namespace {
// CLI11's own range checks print the limits of double in full (309 digits);
// these say what is wanted in a few words.
CLI::Validator wholeNumber(long long lo, long long hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would refuse a good number.
            errno = 0;
            char* end = nullptr;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            // end stops at the first character not read: 12x leaves it on the x, and text without
            // digits leaves it at the start. Empty text leaves it on the terminator, hence the
            // separate test.
            if (text.empty() || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
                return "wants a whole number from " + range + ", not " + text;
            }
            return {};
        },
        range);
}

// Every 64-bit seed, and nothing else: no sign, no wrap-around.
CLI::Validator seedNumber() {
    const std::string range = "0 to 18446744073709551615";
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            std::strtoull(text.c_str(), &end, 10);
            // strtoull takes a minus sign and wraps, turning -1 into 18446744073709551615 with no
            // error. Asking for a digit first refuses that, and also a plus sign and leading
            // blanks.
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || *end != '\0' ||
                errno == ERANGE) {
                return "wants a whole number from " + range + ", not " + text;
            }
            return {};
        },
        range);
}

// A window size "WxH" within what a window can be.
CLI::Validator windowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int w = 0, h = 0;
            char rest = 0;
            // The third conversion succeeds only when something follows the height, so 1600x900
            // gives 2 and 1600x900p gives 3. Five characters a side keep the values within int.
            if (std::sscanf(text.c_str(), "%5dx%5d%c", &w, &h, &rest) != 2 || w < kMinWindowSide ||
                h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
                return "wants a size WxH, each side from " + std::to_string(kMinWindowSide) + " to " +
                       std::to_string(kMaxWindowSide) + ", not " + text;
            }
            return {};
        },
        "WxH");
}

// Also refuses nan and infinity, which would never end a run.
CLI::Validator finiteNumber(double lo, double hi) {
    char buf[64];
    // %g would print the upper limit 10000000 as 1e+07, so that one is written with %.0f.
    std::snprintf(buf, sizeof buf, "%g to %.0f", lo, hi);
    const std::string range = buf;
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // nan makes both comparisons false, so the range test alone would let it through;
            // 1e999 becomes infinity and is refused as well.
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
                return "wants a number from " + range + ", not " + text;
            }
            return {};
        },
        range);
}
}  // namespace

// The parse writes straight into out, so a field whose option is absent keeps the value it came in
// with. Checks on a single option run inside the parse; the level limit is tested after it.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& out) {
    CLI::App cli{"Terminus: drive the bus, carry the passengers, park at the terminal."};
    cli.footer(
        "Headless runs do not wait for the clock: --seconds counts simulated game time in\n"
        "1/60 s frames, so --headless --seconds 12 ends in a fraction of a second.\n");
    cli.set_version_flag("--version", "terminus " TERMINUS_VERSION, "Print the version and exit");
    cli.add_flag("--headless", out.headless, "Run without a window, audio device or rendering");
    auto* seconds = cli.add_option("--seconds", out.seconds,
                                   "Quit after this many seconds (simulated when headless)")
                        ->check(finiteNumber(0, kMaxSeconds));
    auto* frames = cli.add_option("--frames", out.frames, "Quit after this many frames")
                       ->check(wholeNumber(0, kMaxFrames));
    seconds->excludes(frames);
    auto* quiet = cli.add_flag("--quiet", out.quiet, "Only warnings and errors on standard error");
    cli.add_flag("--verbose", out.verbose, "Also the details (where the data and fonts were found)")->excludes(quiet);
    cli.add_option("--data-dir", out.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/terminus)");
    cli.add_option("--seed", out.seed, "Seed for the random numbers")->check(seedNumber());
    cli.add_option("--config-url", out.configUrl, "Address of the ad configuration document");
    cli.add_option("--screenshot", out.screenshot, "Write the last rendered frame as PNG before exiting");
    auto* start = cli.add_option("--start", out.startScene, "Begin in this scene (MainMenu, GamePlay, ...)");
    cli.add_option("--mode", out.mode, "With --start: game mode, 0 Highway or 1 City")
        ->needs(start)
        ->check(wholeNumber(0, 1));
    // Only a wide limit here, with its description emptied; the real upper limit is tested after
    // the parse. Negative numbers are refused already, so that later test looks at the top end
    // only.
    auto* level = cli.add_option("--level", out.level, "With --start: level number, 0 to 4")
                      ->needs(start)
                      ->check(wholeNumber(0, 1000).description(""));
    cli.add_option("--bus", out.bus, "With --start: bus number, 0 to 3")->needs(start)->check(wholeNumber(0, 3));
    cli.add_flag("--stats", out.stats, "Print frame times, draw calls and triangles as one line on exit");
    cli.add_option("--frame-log", out.frameLog, "Write one line a frame to this file: its time and the passes drawn");
    cli.add_option("--script", out.script, "Run console commands from this file ('-' for standard input)");
    cli.add_flag("--fullscreen", out.fullscreen, "Fill the screen for this run (the options keep their own choice)");
    // Holds the raw text until the parse is over; without --window, out.window is left as it was.
    std::string window;
    auto* windowOpt = cli.add_option("--window", window, "Open the window at this size for this run, e.g. 1600x900")
                          ->check(windowSize());
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before its own or they would end with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "terminus " TERMINUS_VERSION "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        if (const auto nl = message.find('\n'); nl != std::string::npos) message.resize(nl);
        std::fprintf(stderr, "terminus: %s (see --help)\n", message.c_str());
        return 2;
    }
    if (windowOpt->count() > 0) {
        int w = 0, h = 0;
        // windowSize has accepted this text by now, so both numbers are there to read.
        std::sscanf(window.c_str(), "%dx%d", &w, &h);
        out.window = std::make_pair(w, h);
    }
    // Which levels exist depends on the mode, known only once both are read.
    if (level->count() > 0 && out.level >= scenes::kLevelsPerMode) {
        std::fprintf(stderr, "terminus: --level: %s has levels 0 to %d, not %d (see --help)\n",
                     out.mode == 1 ? "City" : "Highway", scenes::kLevelsPerMode - 1, out.level);
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
