// The real executable driven by scripts from tests/e2e/scripts: what it
// prints, how it exits, and what the run left in the store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/served_sample_config.h"

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int code = -1;
    std::string out, err;
};

std::string script(const std::string& name) {
    return std::string(TERMINUS_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".script";
}

// `tail` goes after the arguments (an input redirection, for instance).
Outcome terminus(const std::string& args, const std::string& tail = "") {
    const fs::path errFile = fs::temp_directory_path() / ("terminus-console-err-" + std::to_string(getpid()));
    const std::string cmd = std::string(TERMINUS_BINARY) + " " + args + " 2>" + errFile.string() + " " + tail;
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    r.err = err.str();
    fs::remove(errFile);
    return r;
}

class ConsoleRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("terminus-console-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string base() const { return "--headless --data-dir " + dir_.string(); }
    fs::path dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST_F(ConsoleRun, PassingScriptPrintsToStandardOutputAndTheQuitSaveKeepsItsChanges) {
    const Outcome first = terminus(base() + " --script " + script("main_menu"));
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "scene = MainMenu\ndata.Cash = 200\n");  // only the prints
    EXPECT_TRUE(has(first.err, "info: Game is played first time")) << first.err;

    // The script's end quits as the application does: the record is saved.
    const Outcome second = terminus(base() + " --script -", "< " + script("stdin"));
    EXPECT_EQ(second.code, 0) << second.out << second.err;
    EXPECT_EQ(second.out, "data.Cash = 777\nscene = MainMenu\n");
}

TEST_F(ConsoleRun, AFailedExpectationExitsOneAndTheRunGoesOn) {
    const Outcome r = terminus(base() + " --script " + script("failing"));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.out, "FAILED line 4: expect data.Cash == 5 (data.Cash = 200)\n")) << r.out;
    EXPECT_TRUE(has(r.out, "data.Cash = 200\n")) << "the line after the failure ran";
}

TEST_F(ConsoleRun, AnUnknownCommandExitsTwoWithItsLineAndStops) {
    const Outcome r = terminus(base() + " --script " + script("unknown_command"));
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "error: line 3: unknown command \"honk\"\n")) << r.err;
    EXPECT_FALSE(has(r.out, "data.Cash")) << r.out;
    EXPECT_FALSE(has(r.out, "error:")) << "errors go to standard error only";
}

TEST_F(ConsoleRun, WithATimeLimitTheGameRunsOnAfterTheScript) {
    // The script ends before the splash is over; the main menu still comes.
    const Outcome r = terminus(base() + " --seconds 12 --script -", "< /dev/null");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.err, "[Singleton] An instance of SoundManager is needed")) << r.err;
    // And a script cut short by the limit fails on the line it was at.
    const Outcome cut = terminus(base() + " --frames 30 --script " + script("failing"));
    EXPECT_EQ(cut.code, 1);
    EXPECT_TRUE(has(cut.out, "FAILED line 1: ")) << cut.out;
}

TEST_F(ConsoleRun, AMissingScriptFileIsAnError) {
    const Outcome r = terminus(base() + " --script " + (dir_ / "none.script").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "error: cannot read the script")) << r.err;
}

TEST_F(ConsoleRun, AdsCommandsDriveTheStandInNetworks) {
    testing_support::ServedSampleConfig served;
    const Outcome r = terminus(base() + " --config-url " + served.url() + " --script " + script("ads_rewarded"));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "data.Cash = 250\n");
}
