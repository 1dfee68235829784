// Two headless runs of the real executable on one fresh data folder: the
// first finds no progress, reaches the main menu after the splash and saves
// on quit; the second loads what the first saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/store/sqlite_store.h"
#include "game/core/game_data.h"

namespace fs = std::filesystem;

namespace {
std::string runTerminus(const std::string& args) {
    const std::string cmd = std::string(TERMINUS_BINARY) + " " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
}

struct Stored {
    std::optional<game::GameData> record;
    int savedFirstRun = 0;
};
Stored readStore(const fs::path& dir) {
    Stored s;
    auto store = engine::SqliteStore::open(dir);
    if (!store) return s;
    s.record = game::parseGameData(store->getString("GameData")).record;
    s.savedFirstRun = store->getInt("SavedFirstRun");
    return s;
}

bool has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }
}  // namespace

TEST(GameCoreRun, FirstRunReachesTheMainMenuAndSavesAndTheSecondLoads) {
    const fs::path dir = fs::temp_directory_path() / ("terminus-core-" + std::to_string(getpid()));
    fs::remove_all(dir);

    const std::string first = runTerminus("--headless --seconds 12 --data-dir " + dir.string());
    EXPECT_TRUE(has(first, "info: Game is played first time. No GameData found.")) << first;
    EXPECT_FALSE(has(first, "GameData Loaded From PrefStore"));
    // The main menu starts its music (the player is created on that first
    // request) and writes the first-run defaults.
    EXPECT_TRUE(has(first, "[Singleton] An instance of SoundManager is needed")) << first;
    EXPECT_TRUE(has(first, "info: GameData Saved In PrefStore: {\"LevelCompleted\":0")) << first;
    const Stored afterFirst = readStore(dir);
    ASSERT_TRUE(afterFirst.record);
    EXPECT_EQ(afterFirst.savedFirstRun, 1);
    EXPECT_EQ(afterFirst.record->Cash, 200);
    EXPECT_EQ(afterFirst.record->BusesUnlocked, 1);

    const std::string second = runTerminus("--headless --seconds 12 --data-dir " + dir.string());
    EXPECT_TRUE(has(second, "info: GameData Loaded From PrefStore")) << second;
    EXPECT_FALSE(has(second, "Game is played first time"));
    EXPECT_EQ(readStore(dir).record->Cash, 200);  // no second first-run credit
    fs::remove_all(dir);
}

TEST(GameCoreRun, TheMainMenuWaitsForTheSplashBar) {
    const fs::path dir = fs::temp_directory_path() / ("terminus-core-short-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string out = runTerminus("--headless --seconds 9.5 --data-dir " + dir.string());
    EXPECT_FALSE(has(out, "[Singleton] An instance of SoundManager")) << out;
    const Stored stored = readStore(dir);
    ASSERT_TRUE(stored.record);  // the quit save
    EXPECT_EQ(stored.savedFirstRun, 0);
    EXPECT_EQ(stored.record->Cash, 0);
    fs::remove_all(dir);
}
