// Runs the real executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/terminus_process.h"

namespace fs = std::filesystem;

namespace {
// Starts the terminus executable with different command lines and checks its exit code, its
// messages and the files it leaves. Most tests go through runTerminus(), which splits a string
// into words and joins both output streams; the font test calls e2e::run() itself because it also
// sets the environment. Tests that need a data directory get their own from e2e::DataDir. Bad
// options are expected to exit with 2, and failures while starting with 1.
struct Result {
    int code;
    std::string out;  // both streams
};

// The words of `args` (split at spaces) as the command line.
Result runTerminus(const std::string& args) {
    std::vector<std::string> words;
    std::istringstream in(args);
    // There is no quoting, so an argument with a space in it, such as a path, would arrive as two.
    for (std::string w; in >> w;) words.push_back(w);
    const e2e::Outcome r = e2e::run(words);
    return {r.code, r.out + r.err};
}
}  // namespace

TEST(CommandLine, HelpListsEveryOption) {
    auto r = runTerminus("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--headless", "--seconds", "--frames", "--data-dir", "--seed", "--config-url",
                            "--screenshot", "--start", "--mode", "--level", "--bus", "--script", "--fullscreen",
                            "--window"}) {
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
    }
}

// Covers an unknown name, a negative count, two limits at once, a mode without a start scene and a
// bus out of range.
TEST(CommandLine, BadOptionsGiveOneLineAndExitCodeTwo) {
    for (const char* args : {"--no-such-option", "--frames -3", "--seconds 1 --frames 2", "--mode 1",
                             "--start GamePlay --bus 9"}) {
        auto r = runTerminus(args);
        EXPECT_EQ(r.code, 2) << args;
        // Counts line ends over both streams, so a usage text after the error would fail here.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    }
}

TEST(CommandLine, VersionPrintsTheNameAndNumber) {
    auto r = runTerminus("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "terminus 0.2.0\n");
}

// Values a run could never finish with, or outside what the game has: one
// short line naming the range, exit 2.
TEST(CommandLine, RangeErrorsNameTheRange) {
    // The 20-digit values are too large even for 64 bits. "nan" is neither below nor above a
    // limit, so plain comparisons would let it through, and "12abc" begins like a valid number.
    const std::pair<const char*, const char*> cases[] = {
        {"--seconds abc", "0 to 10000000"},
        {"--seconds nan", "0 to 10000000"},
        {"--seconds 1e300", "0 to 10000000"},
        {"--frames 99999999999999999999", "0 to 1000000000"},
        {"--frames 2.5", "0 to 1000000000"},
        {"--seed 99999999999999999999", "0 to 18446744073709551615"},
        {"--seed -5", "0 to 18446744073709551615"},
        {"--seed 12abc", "0 to 18446744073709551615"},
        {"--start GamePlay --level 99", "Highway has levels 0 to 4"},
        {"--start GamePlay --mode 1 --level 5", "City has levels 0 to 4"},
        {"--window 1600", "each side from 320 to 8192"},
        {"--window 100x100", "each side from 320 to 8192"},
        {"--window 1600x900x2", "each side from 320 to 8192"},
        {"--window 99999x900", "each side from 320 to 8192"},
    };
    for (const auto& [args, range] : cases) {
        auto r = runTerminus(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.out.find(range), std::string::npos) << args << ": " << r.out;
        EXPECT_LT(r.out.size(), 120u) << args << ": " << r.out;
    }
}

TEST(CommandLine, QuietKeepsOnlyWarningsAndErrors) {
    const e2e::DataDir folder;
    const fs::path dir = folder.path();
    auto quiet = runTerminus("--headless --frames 2 --quiet --data-dir " + dir.string());
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.out.find("info: "), std::string::npos) << quiet.out;
    auto verbose = runTerminus("--headless --frames 2 --verbose --data-dir " + dir.string());
    // Shows that the "info: " prefix is really in use, so its absence from the quiet run means
    // something.
    EXPECT_NE(verbose.out.find("info: game data: "), std::string::npos) << verbose.out;
    // Errors still come through.
    { std::ofstream(dir / "file") << "in the way"; }
    // "file" is a regular file, so no directory can be made beneath it.
    auto failed = runTerminus("--headless --frames 2 --quiet --data-dir " + (dir / "file" / "sub").string());
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.out.find("error: "), std::string::npos) << failed.out;
}

TEST(CommandLine, HeadlessSecondsRunFasterThanRealTimeAndExitZero) {
    const e2e::DataDir folder;
    const fs::path dir = folder.path();
    // A steady clock, so a change of the system time cannot disturb the measurement, which
    // includes starting the process.
    const auto t0 = std::chrono::steady_clock::now();
    auto r = runTerminus("--headless --seconds 12 --data-dir " + dir.string());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_LT(wall, 12.0) << "a headless run never waits for the clock";
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
}

TEST(CommandLine, UnwritableDataDirectoryExitsOneAndDeletesNothing) {
    const e2e::DataDir folder;
    const fs::path dir = folder.path();
    fs::create_directories(dir);
    { std::ofstream(dir / "file") << "keep me"; }
    auto r = runTerminus("--headless --frames 1 --data-dir " + (dir / "file" / "sub").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("error: "), std::string::npos);
    // The file that was in the way must still be there after the failed start.
    EXPECT_TRUE(fs::exists(dir / "file"));
}

// The UI font is looked up while the rest starts: an install without it still
// says so once and exits 1 before the first frame.
TEST(CommandLine, NoUiFontIsOneErrorAndExitCodeOneBeforeTheFirstFrame) {
    const e2e::DataDir home;
    const std::string conf = home.path() + "/fonts.conf";
    // Points fontconfig at a folder this test never creates, with a cache of its own, so the
    // machine's installed fonts stay out of sight. The temporary stream closes at the end of the
    // statement, so the file is complete before the process starts.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << home.path()
                        << "/no-fonts</dir><cachedir>" << home.path() << "/cache</cachedir></fontconfig>\n";
    e2e::Launch launch;
    launch.environment = {"FONTCONFIG_FILE=" + conf};
    const e2e::Outcome r =
        e2e::run({"--headless", "--stats", "--frames", "5", "--data-dir", home.path() + "/saves"}, launch);
    EXPECT_EQ(r.code, 1);
    const std::string both = r.out + r.err;
    EXPECT_NE(both.find("error: no font found for \"DejaVu Sans\" (install the fonts-dejavu-core package)"),
              std::string::npos) << both;
    // Searches again from one past the first hit, so any match is a second report. The check above
    // covers the case of no report at all.
    EXPECT_EQ(both.find("no font found", both.find("no font found") + 1), std::string::npos) << "said once";
    EXPECT_EQ(r.out.find("frames="), std::string::npos) << "no frame ran";
}
