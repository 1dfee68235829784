// Runs the real executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Result {
    int code;
    std::string out;
};

Result runTerminus(const std::string& args) {
    const std::string cmd = std::string(TERMINUS_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

fs::path freshDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("terminus-cli-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    return d;
}
}  // namespace

TEST(CommandLine, HelpListsEveryOption) {
    auto r = runTerminus("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* opt : {"--headless", "--seconds", "--frames", "--data-dir", "--seed", "--config-url",
                            "--screenshot", "--start", "--mode", "--level", "--bus", "--script"}) {
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
    }
}

TEST(CommandLine, BadOptionsGiveOneLineAndExitCodeTwo) {
    for (const char* args : {"--no-such-option", "--frames -3", "--seconds 1 --frames 2", "--mode 1",
                             "--start GamePlay --bus 9"}) {
        auto r = runTerminus(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    }
}

TEST(CommandLine, HeadlessSecondsRunFasterThanRealTimeAndExitZero) {
    auto dir = freshDir("fast");
    const auto t0 = std::chrono::steady_clock::now();
    auto r = runTerminus("--headless --seconds 12 --data-dir " + dir.string());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_LT(wall, 12.0) << "a headless run never waits for the clock";
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
    fs::remove_all(dir);
}

TEST(CommandLine, UnwritableDataDirectoryExitsOneAndDeletesNothing) {
    auto dir = freshDir("blocked");
    fs::create_directories(dir);
    { std::ofstream(dir / "file") << "keep me"; }
    auto r = runTerminus("--headless --frames 1 --data-dir " + (dir / "file" / "sub").string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("error: "), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "file"));
    fs::remove_all(dir);
}
