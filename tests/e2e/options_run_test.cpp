// The options panel in the real executable: what one run changes, the next
// run finds in $XDG_CONFIG_HOME/terminus/settings.json, apart from the
// saved progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/terminus_process.h"

namespace fs = std::filesystem;

TEST(OptionsRun, ChangesAreKeptInTheOptionsFileForTheNextRun) {
    e2e::DataDir progress, config;
    e2e::Launch both;  // the same options file for both runs
    both.configHome = config.path();

    auto first = e2e::run({"--headless", "--data-dir", progress.path(), "--script", e2e::scriptPath("options_change")}, both);
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_EQ(first.printed["OptionsPanel.Message"], "W is taken by THROTTLE: pick another key");

    const fs::path file = fs::path(config.path()) / "terminus/settings.json";
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find("\"Horn\": \"J\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"Horn\": \"rightshoulder\""), std::string::npos) << text.str();

    auto second = e2e::run({"--headless", "--data-dir", progress.path(), "--script", e2e::scriptPath("options_kept")}, both);
    EXPECT_EQ(second.code, 0) << second.out << second.err;
    EXPECT_EQ(second.printed["OptionsPanel.MusicValue"], "80%");
    EXPECT_EQ(second.printed["OptionsPanel.GraphicsValue"], "CUSTOM");
    EXPECT_EQ(second.printed["OptionsPanel.ShadowsValue"], "OFF");
    EXPECT_EQ(second.printed["OptionsPanel.ResolutionValue"], "100%");
    EXPECT_EQ(second.printed["OptionsPanel.WindowValue"], "1600 x 900");
    EXPECT_EQ(second.printed["OptionsPanel.VsyncValue"], "OFF");
}

TEST(OptionsRun, EscAndPWithTheOptionsOpenReachNothingBehindThem) {
    e2e::DataDir progress;
    auto run = e2e::run({"--headless", "--data-dir", progress.path(), "--script", e2e::scriptPath("options_keys")});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
}

// German from the environment on a system with no locale but C.UTF-8: the
// screen is German, the console and the log read English; the choice made
// in the options goes to the options file.
TEST(OptionsRun, AGermanRunStillReadsTheEnglishTextsOnTheConsole) {
    e2e::DataDir progress, config;
    e2e::Launch launch;
    launch.configHome = config.path();
    launch.environment = {"LANGUAGE=de", "LANG=C.UTF-8", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC=de_DE.UTF-8"};
    auto run = e2e::run({"--headless", "--seed", "7", "--data-dir", progress.path(), "--script", e2e::scriptPath("german_console")},
                        launch);
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.printed["UIManager.Help"], "Pick Up The Passengers From Bus Stop");
    EXPECT_EQ(run.err.find("stay in English"), std::string::npos) << run.err;
    for (const char* figure : {"UIManager.DistanceText", "UIManager.HappinessText"}) {
        ASSERT_FALSE(run.printed[figure].empty()) << figure;
        EXPECT_EQ(run.printed[figure].find(','), std::string::npos) << figure << " = " << run.printed[figure];
    }

    std::stringstream text;
    text << std::ifstream(fs::path(config.path()) / "terminus/settings.json").rdbuf();
    EXPECT_NE(text.str().find("\"language\": \"fr\""), std::string::npos) << text.str();
}
