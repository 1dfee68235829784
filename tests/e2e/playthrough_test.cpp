// Whole runs of the real executable, headless, driven by the scripts in
// tests/e2e/scripts: a first run to a won Highway level, the City levels in
// order, a loss, the SOS panel, a killed process, and the ads served as the
// configuration ranks the networks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/served_sample_config.h"
#include "tests/e2e/terminus_process.h"

namespace {
using e2e::DataDir;
using e2e::Outcome;
using e2e::scriptPath;

// Builds the command line shared by the scripted runs here, always with seed 7. The entries of
// `more` go in before --script, so a test can add a start scene, a level or a configuration URL.
// Progress lives in the folder behind `dir`: passing the same DataDir to two runs lets the second
// find what the first stored, while a new DataDir starts from nothing.
std::vector<std::string> headless(const DataDir& dir, const std::string& script, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", dir.path(), "--seed", "7"};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("--script");
    args.push_back(scriptPath(script));
    return args;
}

TEST(Playthrough, FirstRunWinsAHighwayLevelAndTheNextRunFindsThePayOut) {
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "first_highway"));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const long long total = run.number("UIManager.TotalText");
    // A pay-out of zero would let the cash and earning checks below pass without a level having
    // paid anything.
    EXPECT_GT(total, 0);
    // The first-run cash plus the pay-out, less at most one call at a fuel
    // station (never more than 100) on the way.
    EXPECT_LE(run.number("data.Cash"), 200 + total);
    // With a pay-out of 500, say, the cash must lie between 600 and 700.
    EXPECT_GE(run.number("data.Cash"), 200 + total - 100);
    EXPECT_EQ(run.number("data.TotalScores"), run.number("UIManager.ScoreText"));
    EXPECT_EQ(run.number("pref.int.Earning"), total);
    EXPECT_GT(run.number("pref.int.Distance"), 1000) << "the highway terminal is more than 1 km out";
    EXPECT_EQ(run.printed.at("MainMenuHandler.Cash"), run.printed.at("data.Cash")) << "the menu shows the cash";

    // A new process on the same folder, so these four values have to come from the store. They are
    // compared as printed text, not as numbers.
    const Outcome next = e2e::run(headless(dir, "stored_progress"));
    ASSERT_EQ(next.code, 0) << next.out << next.err;
    for (const char* name : {"data.Cash", "data.TotalScores", "pref.int.Distance", "pref.int.Earning"}) {
        EXPECT_EQ(next.printed.at(name), run.printed.at(name)) << name;
    }
}

TEST(Playthrough, TheFiveCityLevelsWonInOrderEachOpeningTheNext) {
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "city_in_order"));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const std::vector<std::string> cash = run.all("data.Cash");
    // Stops here on a wrong count, since the loop below would accept a shorter list as long as it
    // rises.
    ASSERT_EQ(cash.size(), 5u);
    // Starts at the first-run cash, so the first win must pay as well. The rise is strict: 200,
    // 350, 350 would fail at the third figure.
    long long before = 200;
    for (const std::string& c : cash) {
        EXPECT_GT(std::stoll(c), before) << "every win pays";
        before = std::stoll(c);
    }
    EXPECT_EQ(run.number("pref.int.LevelReached"), 5);
}

TEST(Playthrough, TheTwentiethCrashLosesTheLevelAndPaysTheLosersShare) {
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "lost_by_crashes"));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    // Exact, unlike the Highway test: no allowance is made here for money spent on fuel during the
    // trip.
    EXPECT_EQ(run.number("data.Cash"), 200 + run.number("UIManager.LoseTotalText"));
    EXPECT_EQ(run.printed.at("UIManager.LoseHappinessText"), "1");
    EXPECT_LT(run.number("pref.int.AvgHappiness"), 100) << "an unhappy trip lowers the average";
}

TEST(Playthrough, ADryTankIsRefilledFromTheSosPanelUntilTheCashRunsOut) {
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "sos_refuel"));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const std::string price = run.printed.at("UIManager.RefuelText");
    ASSERT_EQ(price.front(), '$');
    // The price is shown with its currency sign, which is cut off before parsing: "$50" becomes 50
    // and leaves 150 of the first 200.
    EXPECT_EQ(run.number("data.Cash"), 200 - std::stoll(price.substr(1)));
}

TEST(Playthrough, TheAutopilotWithADryTankAndNoCashReportsThatItCannotGoOn) {
    DataDir dir;
    const Outcome run = e2e::run(
        headless(dir, "dry_and_broke", {"--start", "GamePlay", "--mode", "1", "--level", "4", "--bus", "0"}));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.number("data.Cash"), 0);
}

TEST(Playthrough, TheScriptDrivesTheBusThroughThePlayersControls) {
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "vehicle_controls"));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const std::vector<std::string> metres = run.all("BusStatsHandler.distanceTravelled");
    // The samples are read by position, so the script must print the distance exactly three times:
    // before driving, after going forward and after reversing. Readings of 0, 6.2 and 7.5 would
    // pass; the figure has to grow in reverse too.
    ASSERT_EQ(metres.size(), 3u);
    EXPECT_GT(std::stod(metres[1]), std::stod(metres[0]) + 5.0) << "pedal and wheel move the bus on";
    EXPECT_GT(std::stod(metres[2]), std::stod(metres[1]) + 1.0) << "in reverse too";
    const std::vector<std::string> fuel = run.all("PatrolBar.PatrolSlider");
    ASSERT_EQ(fuel.size(), 2u);
    EXPECT_EQ(fuel[0], fuel[1]) << "no fuel used with the engine off";
    const std::vector<std::string> discontent = run.all("PatrolBar.HappinessSlider");
    ASSERT_EQ(discontent.size(), 2u);
    // Compared without tolerance: going from 0 to 15 passes, and a crash counted twice or missed
    // does not.
    EXPECT_EQ(std::stod(discontent[1]) - std::stod(discontent[0]), 15.0) << "three crashes, 5 each";
}

TEST(Playthrough, InALevelTheKeysOnlyDriveAndAClickOnThePauseButtonPauses) {
    for (const char* script : {"keys_drive", "click_pause"}) {
        // A folder for each script, so the second does not start from the progress of the first.
        DataDir dir;
        const Outcome run = e2e::run(headless(dir, script));
        EXPECT_EQ(run.code, 0) << script << "\n" << run.out << run.err;
    }
}

TEST(Playthrough, TeleportsPlaceTheBusAtRestInsideEachTarget) {
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "teleport"));
    // Only the exit code is looked at, so the position and speed after each teleport have to be
    // checked by the script itself.
    EXPECT_EQ(run.code, 0) << run.out << run.err;
}

TEST(Playthrough, ProgressSurvivesAKillBetweenTwoLevels) {
    DataDir dir;
    const Outcome killed = e2e::runUntilThenKill(headless(dir, "kill_between_levels"), "scene = GamePlay");
    // -9 stands for death by SIGKILL, which a process cannot catch. No save on quitting can have
    // run, so whatever the next run finds was stored before the kill.
    ASSERT_EQ(killed.code, -9) << killed.out << killed.err;
    ASSERT_EQ(killed.printed.at("data.LevelCompleted"), "1") << killed.out;

    const Outcome next = e2e::run(headless(dir, "stored_progress"));
    ASSERT_EQ(next.code, 0) << next.out << next.err;
    EXPECT_EQ(next.printed.at("data.Cash"), killed.printed.at("data.Cash"));
    EXPECT_EQ(next.printed.at("data.LevelCompleted"), "1");
    EXPECT_EQ(next.printed.at("pref.int.LevelReached"), "1");
    EXPECT_GT(next.number("pref.int.Distance"), 0);
}

TEST(Playthrough, AdsAreShownByTheNetworkTheServedConfigurationRanksFirstWhenReady) {
    testing_support::ServedSampleConfig served;
    const std::string& config = served.document();
    // The ranks this test relies on, as the sample document has them.
    for (const char* rank : {R"("FirstPriorityLevelComplete": "Unity")", R"("SecondPriorityLevelComplete": "Admob")",
                             R"("FirstPriorityPause": "Admob")", R"("FirstPriorityLevelFail": "Admob")",
                             R"("SecondPriorityLevelFail": "Unity")"}) {
        // Matched as literal text, spacing included. A changed sample document stops the test here
        // instead of showing up later as the wrong network.
        ASSERT_NE(config.find(rank), std::string::npos) << rank;
    }

    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "ads_mediation", {"--config-url", served.url()}));
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    const std::vector<std::string> shown = run.all("AdNetworks.shown");
    ASSERT_EQ(shown.size(), 3u) << run.out;
    // Takes the last entry of a list joined by ", ", or the whole text when there is no separator:
    // "unity show, admob show interstitial" gives "admob show interstitial".
    auto last = [](const std::string& list) { return list.substr(list.rfind(", ") == std::string::npos ? 0 : list.rfind(", ") + 2); };
    EXPECT_TRUE(last(shown[0]).starts_with("admob show interstitial")) << "level complete: Unity had none, AdMob next";
    EXPECT_TRUE(last(shown[1]).starts_with("admob show interstitial")) << "pause: AdMob first and ready";
    EXPECT_EQ(last(shown[2]), "unity show") << "level fail: AdMob had none, Unity next";
}

// The autopilot wins a representative set of levels: every City level with
// the first bus, every Highway level with a different bus each.
struct LevelCase {
    // Mode 0 is the Highway and 1 the City; levels and buses count from 0.
    int mode, level, bus;
};
// Each TEST_P below runs once for every case, so the ten cases make twenty runs of the game.
class AutopilotLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutopilotLevels, DriveRouteWinsTheLevel) {
    const LevelCase c = GetParam();
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "drive_level",
                                          {"--start", "MainMenu", "--mode", std::to_string(c.mode), "--level",
                                           std::to_string(c.level), "--bus", std::to_string(c.bus)}));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    // The first-run cash of 200 alone does not pass; the level must have paid something on top.
    EXPECT_GT(run.number("data.Cash"), 200) << run.out;
}

// The same by keys alone: the keyboard driver presses and lets go of the
// bound keys, ten decisions a second, each a quarter second late, and still
// takes every bay; on the Highway it says how long the first bay took.
TEST_P(AutopilotLevels, TheKeyboardDriverWinsItByTheBoundKeys) {
    const LevelCase c = GetParam();
    DataDir dir;
    const Outcome run = e2e::run(headless(dir, "drive_level_keys",
                                          {"--start", "MainMenu", "--mode", std::to_string(c.mode), "--level",
                                           std::to_string(c.level), "--bus", std::to_string(c.bus)}));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_GT(run.number("data.Cash"), 200) << run.out;
    if (c.mode == 0) {
        // Checked before the lookup, so a missing line fails with the run's output instead of an
        // exception from at().
        ASSERT_TRUE(run.printed.count("firststop")) << run.out;
        EXPECT_GT(std::stod(run.printed.at("firststop")), 0.0) << run.out;
    }
}

std::vector<LevelCase> representativeLevels() {
    std::vector<LevelCase> cases;
    for (int l = 0; l < 5; ++l) cases.push_back({1, l, 0});
    // The buses wrap after the fourth: levels 0 to 4 get buses 0, 1, 2, 3 and 0 again.
    for (int l = 0; l < 5; ++l) cases.push_back({0, l, l % 4});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Representative, AutopilotLevels, ::testing::ValuesIn(representativeLevels()),
                         [](const auto& info) {
                             // Names the case for the test list, with the level counted from 1:
                             // {0, 4, 0} becomes "Highway5Bus0". GoogleTest wants these names
                             // unique and free of spaces and punctuation, so the same case must
                             // not be listed twice.
                             const LevelCase& c = info.param;
                             return std::string(c.mode ? "City" : "Highway") + std::to_string(c.level + 1) + "Bus" +
                                    std::to_string(c.bus);
                         });

}  // namespace
