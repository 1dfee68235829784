// The real executable driven by scripts from tests/e2e/scripts: what it
// prints, how it exits, and what the run left in the store.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/served_sample_config.h"
#include "tests/e2e/terminus_process.h"

namespace {
using e2e::Outcome;

std::string script(const std::string& name) { return e2e::scriptPath(name); }

// The words of `args` (split at spaces) as the command line; `input`, when
// given, is read as standard input.
Outcome terminus(const std::string& args, const std::string& input = "") {
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    e2e::Launch launch;
    launch.input = input;
    return e2e::run(words, launch);
}

class ConsoleRun : public ::testing::Test {
protected:
    std::string base() const { return "--headless --data-dir " + dir_.path(); }
    e2e::DataDir dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST_F(ConsoleRun, PassingScriptPrintsToStandardOutputAndTheQuitSaveKeepsItsChanges) {
    const Outcome first = terminus(base() + " --script " + script("main_menu"));
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_EQ(first.out, "scene = MainMenu\ndata.Cash = 200\n");  // only the prints
    EXPECT_TRUE(has(first.err, "info: Game is played first time")) << first.err;

    // The script's end quits as the application does: the record is saved.
    const Outcome second = terminus(base() + " --script -", script("stdin"));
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
    const Outcome r = terminus(base() + " --seconds 12 --script -", "/dev/null");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.err, "[Singleton] An instance of SoundManager is needed")) << r.err;
    // And a script cut short by the limit fails on the line it was at.
    const Outcome cut = terminus(base() + " --frames 30 --script " + script("failing"));
    EXPECT_EQ(cut.code, 1);
    EXPECT_TRUE(has(cut.out, "FAILED line 1: ")) << cut.out;
}

TEST_F(ConsoleRun, AMissingScriptFileIsAnError) {
    const Outcome r = terminus(base() + " --script " + dir_.path() + "/none.script");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "error: cannot read the script")) << r.err;
}

TEST_F(ConsoleRun, AdsCommandsDriveTheStandInNetworks) {
    testing_support::ServedSampleConfig served;
    const Outcome r = terminus(base() + " --config-url " + served.url() + " --script " + script("ads_rewarded"));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "data.Cash = 250\n");
}
