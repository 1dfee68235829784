#include <string>
#include <vector>

#include "game/core/first_run.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/game_core_fixture.h"

using game::GameData;

namespace {
// The record's members as the stored form lists them.
const std::vector<std::string> kFieldTable = {
    "LevelCompleted", "TotalScores", "PlayerName", "SetPlayerName", "Cash", "BusesUnlocked",
    "FirstPriorityMainMenuToLevel", "SecondPriorityMainMenuToLevel", "FirstPriorityLevelToLoading",
    "SecondPriorityLevelToLoading", "FirstPriorityPause", "SecondPriorityPause", "FirstPriorityLevelComplete",
    "SecondPriorityLevelComplete", "FirstPriorityLevelFail", "SecondPriorityLevelFail",
    "FirstPriorityGamePlayToMainMenu", "SecondPriorityGamePlayToMainMenu", "FirstPriorityBanner",
    "SecondPriorityBanner", "FirstPriorityRewarded", "SecondPriorityRewarded", "PlayButtonInstertial",
    "LevelButtonInstertitial", "LevelCompleteInstertial", "LevelFailInstertial", "PauseButtonInstertial",
    "MenuButtonInstertial", "GamePlayBanner", "OtherBanner", "RewardedVideoServer", "FirstLoadingScreenNativeAd",
    "MainMenuScreenNativeAd", "CharacterSelectionScreenNativeAd", "SecondLoadingScreenNativeAd",
    "PausePanelNativeAd", "LevelCompletePanelNativeAd", "LevelFailPanelNativeAd", "ExitPanelNativeAd",
    "CompaignName", "CompaignURL", "CompaignImgUrl", "ShowCompaign", "GPtoMM"};

GameData sampleRecord() {
    GameData d;
    d.LevelCompleted = 3;
    d.TotalScores = 1250;
    d.PlayerName = "Ana \"Route 9\"";
    d.SetPlayerName = true;
    d.Cash = 4321;
    d.BusesUnlocked = 2;
    d.FirstPriorityBanner = "admob";
    d.OtherBanner = true;
    d.CompaignURL = "https://example.org/c";
    d.GPtoMM = true;
    return d;
}

// A keeper on the shared record, created and started as in the splash scene.
game::PersistentDataManager& startKeeper(engine::World& w) {
    auto& keeper = w.create("PersistentDataManager").add<game::PersistentDataManager>();
    keeper.gameData = &game::sharedGameData();
    w.frame(1.f / 60.f);
    return keeper;
}
}  // namespace

TEST_F(GameCoreTest, StoredFormListsEveryFieldInTableOrderAndReadsBack) {
    const GameData original = sampleRecord();
    const auto json = nlohmann::ordered_json::parse(original.toText());
    std::vector<std::string> members;
    for (const auto& [name, value] : json.items()) members.push_back(name);
    EXPECT_EQ(members, kFieldTable);
    EXPECT_EQ(json["PlayerName"], "Ana \"Route 9\"");
    EXPECT_EQ(json["SecondPriorityBanner"], "") << "texts are always strings; an absent one is empty";

    const auto parsed = game::parseGameData(original.toText());
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->toText(), original.toText());
}

TEST_F(GameCoreTest, LoadRestoresOnlyTheSixProgressFields) {
    GameData stored = sampleRecord();
    stored.FirstPriorityBanner = "unity";
    stored.ShowCompaign = true;
    engine::prefs().setString(game::keys::GameData, stored.toText());

    GameData& shared = game::sharedGameData();
    shared.FirstPriorityBanner = "admob";  // this run's configuration
    shared.ShowCompaign = false;
    engine::log::Capture log;
    startKeeper(world());

    EXPECT_TRUE(log.contains("info: GameData Loaded From PrefStore"));
    EXPECT_EQ(shared.LevelCompleted, 3);
    EXPECT_EQ(shared.TotalScores, 1250);
    EXPECT_EQ(shared.PlayerName, "Ana \"Route 9\"");
    EXPECT_TRUE(shared.SetPlayerName);
    EXPECT_EQ(shared.Cash, 4321);
    EXPECT_EQ(shared.BusesUnlocked, 2);
    EXPECT_EQ(shared.FirstPriorityBanner, "admob");
    EXPECT_FALSE(shared.ShowCompaign);
}

TEST_F(GameCoreTest, MissingMembersBecomeFreshValuesAndUnknownOnesAreIgnored) {
    engine::prefs().setString(game::keys::GameData, R"({"Cash":75,"NotAField":[1,2],"LevelCompleted":2})");
    GameData& shared = game::sharedGameData();
    shared.PlayerName = "old";
    shared.BusesUnlocked = 4;
    startKeeper(world());
    EXPECT_EQ(shared.Cash, 75);
    EXPECT_EQ(shared.LevelCompleted, 2);
    EXPECT_EQ(shared.PlayerName, "");
    EXPECT_EQ(shared.BusesUnlocked, 0);
}

TEST_F(GameCoreTest, FirstRunLogsAndKeepsTheRecord) {
    game::sharedGameData().Cash = 10;
    engine::log::Capture log;
    startKeeper(world());
    EXPECT_EQ(log.count("info: Game is played first time. No GameData found."), 1);
    EXPECT_EQ(game::sharedGameData().Cash, 10);
    EXPECT_FALSE(engine::prefs().hasKey(game::keys::GameData));
}

TEST_F(GameCoreTest, DamagedStoredTextKeepsRecordWarnsOnceAndStaysUntilTheNextSave) {
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"Cash\": 12"},
        {"JSON null", "null"},
        {"an array", "[1,2,3]"},
        {"a number", "42"},
        {"text where a number belongs", R"({"Cash":"lots"})"},
        {"number where a bool belongs", R"({"Cash":5,"SetPlayerName":1})"},
        {"number out of range", R"({"Cash":99999999999})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game::resetSharedGameData();
        game::sharedGameData().Cash = 500;
        engine::prefs().setString(game::keys::GameData, c.text);
        engine::World w;
        engine::log::Capture log;
        auto& keeper = startKeeper(w);
        EXPECT_EQ(game::sharedGameData().Cash, 500);
        int warnings = 0;
        for (const auto& line : log.lines()) warnings += line.rfind("warning: ", 0) == 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(engine::prefs().getString(game::keys::GameData), c.text);
        keeper.SaveData();
        EXPECT_EQ(engine::prefs().getString(game::keys::GameData), game::sharedGameData().toText());
    }
}

TEST_F(GameCoreTest, SaveWritesTheWholeRecordAndLogsTheStoredText) {
    auto& keeper = startKeeper(world());
    game::sharedGameData() = sampleRecord();
    engine::log::Capture log;
    keeper.SaveData();
    keeper.SaveData();
    const std::string text = engine::prefs().getString(game::keys::GameData);
    EXPECT_EQ(text, sampleRecord().toText());
    EXPECT_EQ(log.count("info: GameData Saved In PrefStore: " + text), 2);
}

TEST_F(GameCoreTest, QuitSavesTheRecord) {
    startKeeper(world());
    game::sharedGameData().Cash = 77;
    world().quit();
    const auto parsed = game::parseGameData(engine::prefs().getString(game::keys::GameData));
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->Cash, 77);
}

TEST_F(GameCoreTest, SecondKeeperRemovesItselfAndNeverLoads) {
    auto& first = startKeeper(world());
    engine::prefs().setString(game::keys::GameData, R"({"Cash":9})");
    engine::Object& other = world().create("PersistentDataManager");
    other.add<game::PersistentDataManager>();
    world().frame(1.f / 60.f);
    EXPECT_TRUE(other.destroyed());
    EXPECT_TRUE(game::PersistentDataManager::instance == &first);
    EXPECT_EQ(game::sharedGameData().Cash, 0);
}

TEST_F(GameCoreTest, FirstRunStepWritesDefaultsOnceAndSavesTheStartingCash) {
    startKeeper(world());
    GameData& shared = game::sharedGameData();
    shared.Cash = 30;
    ASSERT_TRUE(game::isFirstRun());
    game::runFirstRun(shared);

    auto& store = engine::prefs();
    const int speeds[] = {45, 52, 60, 75};
    for (int bus = 0; bus < 4; ++bus) {
        EXPECT_EQ(store.getInt("Bus" + std::to_string(bus) + "Speed"), speeds[bus]);
        EXPECT_EQ(store.getInt("Bus" + std::to_string(bus) + "Brake"), 500);
    }
    EXPECT_EQ(store.getInt("AvgHappiness"), 100);
    EXPECT_EQ(store.getInt("BusesOwn0"), 1);
    EXPECT_EQ(store.getInt("BusesOwn1"), 0);
    EXPECT_EQ(store.getInt("SavedFirstRun"), 1);
    EXPECT_FALSE(game::isFirstRun());
    // Durable at once: a run killed now still has the 200.
    const auto parsed = game::parseGameData(store.getString("GameData"));
    ASSERT_TRUE(parsed.record);
    EXPECT_EQ(parsed.record->Cash, 230);
    EXPECT_EQ(parsed.record->BusesUnlocked, 1);
}

TEST(PrefKeys, PerBusKeysCarryTheBusDigit) {
    EXPECT_EQ(game::keys::busKey(game::keys::kSpeed, 2), "Bus2Speed");
    EXPECT_EQ(game::keys::busPaintGreenKey(1), "Bus1PaintGreen");
    EXPECT_EQ(game::keys::busRimPartsKey(0), "Bus0RimParts");
    EXPECT_EQ(game::keys::busesOwnKey(3), "BusesOwn3");
}
