/*
 * Runs the ad manager's start-up against a local HTTP server and checks what ends up in the shared
 * game record. ConfigDocuments feeds it one answer per table row, from a complete document to
 * broken JSON, error statuses and a reply that comes too late. HeldConfig keeps the reply back
 * until the test releases it, so the start-up can be watched in two halves: frames that pass while
 * game time stands still, then timers that count from the arrival of the document. Both take a
 * pending DownloadImage timer as the sign that start-up ran past the download.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/start_loading_handler.h"
#include "game/core/waiting_line.h"

#include "engine/net/test_http_server.h"
#include "game/ads/ads_fixture.h"

namespace {

using ads_test::AdsFixture;
using game::GameData;

// Every advertising field absent or off.
bool allAdsOff(const GameData& g) {
    // Going through the JSON form covers the advertising fields without naming them, so a field
    // added to toJson() later is checked too.
    const auto j = g.toJson();
    int index = 0;
    for (const auto& [name, value] : j.items()) {
        // The skip goes by position, not by name: entries 0 to 5 are passed over. It holds only
        // while toJson() yields exactly six progress entries ahead of the advertising ones.
        if (index++ < 6) continue;  // the progress fields
        if (!(value == "" || value == false)) return false;  // absent texts are stored empty
    }
    return true;
}

// Switches are given as the texts "true" and "false", not as JSON booleans. First and second
// priorities differ in each pair, and two switches are "false", so a field filled from the wrong
// member can show up in the checks.
const char* kFull = R"({
  "FirstPriorityMainMenuToLevel": "Admob", "SecondPriorityMainMenuToLevel": "Unity",
  "FirstPriorityLevelToLoading": "Unity", "SecondPriorityLevelToLoading": "Admob",
  "FirstPriorityPause": "Admob", "SecondPriorityPause": "Unity",
  "FirstPriorityLevelComplete": "Admob", "SecondPriorityLevelComplete": "Unity",
  "FirstPriorityLevelFail": "Unity", "SecondPriorityLevelFail": "Admob",
  "FirstPriorityGamePlayToMainMenu": "Admob", "SecondPriorityGamePlayToMainMenu": "Unity",
  "FirstPriorityRewarded": "Unity", "SecondPriorityRewarded": "Admob",
  "FirstPriorityBanner": "Admob", "SecondPriorityBanner": "Unity",
  "PlayButtonInstertitial": "true", "LevelButtonInstertitial": "true", "PauseButtonInstertitial": "true",
  "LevelCompleteInstertitial": "true", "LevelFailInstertitial": "true", "MainMenuInstertitial": "true",
  "Rewarded": "true", "GamePlayBanner": "true", "OtherBanner": "true",
  "FirstLoadingScreenNativeAd": "false", "MainMenuScreenNativeAd": "true",
  "CharacterSelectionScreenNativeAd": "true", "SecondLoadingScreenNativeAd": "true",
  "PausePanelNativeAd": "true", "LevelCompletePanelNativeAd": "true", "LevelFailPanelNativeAd": "true",
  "ExitPanelNativeAd": "true", "CompaignName": "Taxi Rush", "CompaignURL": "market://details?id=taxi",
  "CompaignImgURL": "http://127.0.0.1:1/taxi.png", "ShowCompaign": "true", "GPtoMM": "false"
})";

// One row of the table: the path to fetch and the state expected after start-up. allOff is
// compared with allAdsOff(), and warning stands for exactly one warning line as against none.
struct Case {
    const char* label;
    const char* path;
    bool allOff;
    bool warning;
    // May be left empty for rows where allOff says enough; the test looks before it calls.
    std::function<void(const GameData&)> check;
};

// One server serves a whole suite. GoogleTest calls the static set-up and tear-down once per
// suite, so ConfigDownload and the derived ConfigDocuments each start and delete their own.
class ConfigDownload : public AdsFixture {
protected:
    static void SetUpTestSuite() {
        server = new testing_support::TestHttpServer;
        server->serve("/full", kFull);
        server->serve("/empty-object", "{}");
        server->serve("/empty-body", "");
        server->serve("/null", "null");
        // The text breaks off inside a string value, so it can't be parsed as JSON.
        server->serve("/truncated", R"({"FirstPriorityPause": "Adm)");
        server->serve("/array", R"(["Admob", "Unity"])");
        server->serve("/number", "42");
        server->serve("/extra", R"({"version": "7", "comment": "spring", "FirstPriorityPause": "Unity", "PauseButtonInstertitial": "true"})");
        server->serve("/lower-case", R"({"FirstPriorityPause": "admob", "PauseButtonInstertitial": "true"})");
        server->serve("/capital-true", R"({"OtherBanner": "True", "PlayButtonInstertitial": "true"})");
        server->serve("/not-strings", R"({"OtherBanner": true, "FirstPriorityPause": 1, "Rewarded": "true"})");
        server->serve("/missing", "{}", 404);
        server->serve("/broken", "{}", 500);
        // The padding alone is 70 * 1024 = 71680 bytes. The document is otherwise valid and turns
        // OtherBanner on, so accepting it despite its size would make the row fail.
        server->serve("/oversized", R"({"OtherBanner": "true", "padding": ")" + std::string(70 * 1024, 'p') + "\"}");
        server->redirect("/to-file", "file:///etc/hostname");
        // Answers after 1.5 s, well past the 0.4 s limit the test sets. It would send the full
        // document, so a late answer that was still applied would turn ads on.
        server->slow("/slow", std::chrono::milliseconds(1500), kFull);
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static testing_support::TestHttpServer* server;
};
testing_support::TestHttpServer* ConfigDownload::server = nullptr;

class ConfigDocuments : public ConfigDownload, public ::testing::WithParamInterface<Case> {};

// Runs once per table row: seed the record, start up against the row's path, then compare the
// record and the log.
TEST_P(ConfigDocuments, LeaveTheRecordAsTheDocumentSays) {
    const Case& c = GetParam();
    // A record stored by an earlier run: nothing of it may survive the download.
    data().GPtoMM = true;
    // Both seeds are the opposite of what the full document says ("Admob" and "false") and also
    // differ from the off state, so a leftover value fails in either kind of row.
    data().FirstPriorityBanner = "Unity";
    // Has to be set before start-up sends its request. It keeps the row with the slow server
    // short.
    manager->configLimits.totalTimeoutSeconds = 0.4;
    engine::log::Capture log;
    startAgainst(server->url(c.path));

    EXPECT_EQ(allAdsOff(data()), c.allOff);
    EXPECT_EQ(log.count("warning:"), c.warning ? 1 : 0);
    if (c.check) c.check(data());
    // The rest of the start-up ran: the picture timer is set.
    EXPECT_TRUE(manager->isInvoking("DownloadImage"));
}

// Two kinds of failure are told apart. Text that arrives but is no JSON object costs one warning;
// an empty body, an error status, an oversized body, the redirect and the time-out turn the ads
// off without one.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigDocuments,
    ::testing::Values(
        Case{"full", "/full", false, false,
             [](const GameData& g) {
                 EXPECT_EQ(g.FirstPriorityLevelToLoading, "Unity");
                 EXPECT_EQ(g.SecondPriorityBanner, "Unity");
                 EXPECT_TRUE(g.PlayButtonInstertial);
                 EXPECT_TRUE(g.MenuButtonInstertial);   // from MainMenuInstertitial
                 EXPECT_TRUE(g.RewardedVideoServer);    // from Rewarded
                 EXPECT_FALSE(g.FirstLoadingScreenNativeAd);
                 EXPECT_TRUE(g.SecondLoadingScreenNativeAd);
                 EXPECT_EQ(g.CompaignName, "Taxi Rush");
                 EXPECT_EQ(g.CompaignURL, "market://details?id=taxi");
                 EXPECT_EQ(g.CompaignImgUrl, "http://127.0.0.1:1/taxi.png");
                 EXPECT_TRUE(g.ShowCompaign);
                 EXPECT_FALSE(g.GPtoMM);
                 EXPECT_EQ(g.FirstPriorityBanner, "Admob");
             }},
        Case{"empty object", "/empty-object", true, false, {}},
        Case{"empty body", "/empty-body", true, false, {}},
        Case{"null", "/null", true, true, {}},
        Case{"truncated", "/truncated", true, true, {}},
        Case{"array", "/array", true, true, {}},
        Case{"number", "/number", true, true, {}},
        Case{"extra members are ignored", "/extra", false, false,
             [](const GameData& g) {
                 EXPECT_EQ(g.FirstPriorityPause, "Unity");
                 EXPECT_TRUE(g.PauseButtonInstertial);
             }},
        Case{"lower-case network name is kept as text", "/lower-case", false, false,
             [](const GameData& g) { EXPECT_EQ(g.FirstPriorityPause, "admob"); }},
        Case{"\"True\" is off", "/capital-true", false, false,
             [](const GameData& g) {
                 EXPECT_FALSE(g.OtherBanner);
                 EXPECT_TRUE(g.PlayButtonInstertial);
             }},
        Case{"members that are not strings are absent", "/not-strings", false, false,
             [](const GameData& g) {
                 EXPECT_FALSE(g.OtherBanner);
                 EXPECT_FALSE(g.FirstPriorityPause.has_value());
                 EXPECT_TRUE(g.RewardedVideoServer);
             }},
        Case{"404", "/missing", true, false, {}},
        Case{"500", "/broken", true, false, {}},
        Case{"oversized body", "/oversized", true, false, {}},
        Case{"redirect to a file address", "/to-file", true, false, {}},
        Case{"server slower than the time-out", "/slow", true, false, {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must be unique in the table. The label "404" stays as it is, while "empty object"
        // becomes empty_object.
        std::string name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char ch : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// An empty address is a valid setting, not an error: no warning is logged and start-up still goes
// on to set the picture timer.
TEST_F(ConfigDownload, NoAddressMeansEveryAdOffAndNoRequest) {
    engine::log::Capture log;
    startAgainst("");
    EXPECT_TRUE(allAdsOff(data()));
    EXPECT_EQ(log.count("warning:"), 0);
    EXPECT_TRUE(manager->isInvoking("DownloadImage"));
}

}  // namespace

namespace {

// Each test gets its own server and its own held answer, because releasing the answer can't be
// undone for the next test.
class HeldConfig : public ads_test::AdsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first since it creates the manager whose url is set below.
        AdsFixture::SetUp();
        server.hold("/config", held, kFull);
        server.start();
        manager->url = server.url("/config");
    }
    void TearDown() override {
        // A test may end with the answer still held, as the quitting test does, so it is let go
        // before the rest is taken down. Tests that released it already reach this call a second
        // time.
        held->release();
        AdsFixture::TearDown();
    }
    std::shared_ptr<testing_support::HeldAnswer> held = std::make_shared<testing_support::HeldAnswer>();
    testing_support::TestHttpServer server;
};

// Start-up holds the world without blocking the caller: frames keep returning, but game time and
// the timers wait for the document.
TEST_F(HeldConfig, FramesKeepComingWhileTheDocumentIsOnItsWayAndTimeResumesWithIt) {
    EXPECT_FALSE(world.frame(1.f / 60));  // the first frame returns with the request still out
    // Blocks until the request has reached the server, so the frames below certainly run with the
    // answer outstanding.
    held->waitUntilArrived();
    EXPECT_TRUE(world.holding());
    // Thirty frames would be half a second of game time, yet the clock must still read zero
    // afterwards.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(world.frame(1.f / 60));
    EXPECT_TRUE(allAdsOff(data()));
    EXPECT_EQ(world.time().time, 0.0);  // nothing timed from the start-up has begun
    EXPECT_FALSE(manager->isInvoking("DownloadImage"));

    held->release();
    // The answer arrives in real time, so each frame is paired with a short sleep. The bound of
    // 20000 rounds, at least 20 s, turns a hang into a failed assertion.
    for (int i = 0; i < 20000 && world.holding(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frame(1.f / 60);
    }
    ASSERT_FALSE(world.holding());
    EXPECT_EQ(data().CompaignName, "Taxi Rush");
    EXPECT_TRUE(data().PlayButtonInstertial);
    // The picture timer counts its second from there, as if the first frame had waited.
    run(0.95f);
    EXPECT_TRUE(manager->isInvoking("DownloadImage"));
    // The two runs bracket the one-second timer: 57 frames leave it pending, and 6 more make 63,
    // or 1.05 s, by which time it has fired.
    run(0.1f);
    EXPECT_FALSE(manager->isInvoking("DownloadImage"));
}

// Joins the splash screen to the held start-up: the waiting line must move while the world is
// held, but the loading bar and the ad steps must not.
TEST_F(HeldConfig, TheSplashShowsItIsWaitingAndItsStepsCountFromTheDocument) {
    auto& screen = world.create("SplashCanvas");
    auto& fill = screen.createChild("Fill").add<engine::Image>();
    fill.fillAmount = 0.f;
    auto& line = screen.createChild("Waiting").add<engine::Text>();
    screen.add<game::WaitingLine>().Label = line;
    auto& splash = world.create("StartLoadingHandler").add<game::StartLoadingHandler>();
    splash.LoadingFilImage = fill;

    world.frame(1.f / 60);
    held->waitUntilArrived();
    // Collects the distinct texts seen over 60 held frames; more than one means the line changed
    // although game time stood still.
    std::set<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        world.frame(1.f / 60);
        shown.insert(line.text);
    }
    EXPECT_TRUE(line.object().activeSelf());
    EXPECT_GT(shown.size(), 1u) << "the line animates";
    EXPECT_EQ(fill.fillAmount, 0.f);
    EXPECT_TRUE(splash.isInvoking("LoadAds"));

    held->release();
    for (int i = 0; i < 20000 && world.holding(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frame(1.f / 60);
    }
    ASSERT_FALSE(world.holding());
    EXPECT_FALSE(line.object().activeSelf());
    // The screen's ad steps keep their times, counted from the document.
    run(1.95f);
    EXPECT_TRUE(splash.isInvoking("LoadAds"));
    // Brackets the two-second LoadAds step: 117 frames leave it pending, 123 frames (2.05 s) are
    // past it. The 60 frames after that reach 3.05 s, when ShowNecessary has fired as well.
    run(0.1f);
    EXPECT_FALSE(splash.isInvoking("LoadAds"));
    EXPECT_TRUE(splash.isInvoking("ShowNecessary"));
    run(1.f);
    EXPECT_FALSE(splash.isInvoking("ShowNecessary"));
    // Strictly between the ends: the bar has begun to fill, but loading isn't finished at about
    // three seconds.
    EXPECT_GT(fill.fillAmount, 0.f);
    EXPECT_LT(fill.fillAmount, 1.f);
    EXPECT_FALSE(line.object().activeSelf());
}

// The answer is never released before quit(), so reaching the last check shows that quit()
// returned without it.
TEST_F(HeldConfig, QuittingDoesNotWaitForTheDocument) {
    world.frame(1.f / 60);
    held->waitUntilArrived();
    world.quit();
    EXPECT_FALSE(held->hasAnswered());
}

}  // namespace
