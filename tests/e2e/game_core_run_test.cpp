// Two headless runs of the real executable on one fresh data folder: the
// first finds no progress, reaches the main menu after the splash and saves
// on quit; the second loads what the first saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "game/core/game_data.h"
#include "tests/e2e/terminus_process.h"

namespace fs = std::filesystem;

namespace {
// A headless run on `dir` for `seconds`: what it printed on both streams,
// once it has exited 0.
std::string runFor(const e2e::DataDir& dir, const char* seconds) {
    const e2e::Outcome r = e2e::run({"--headless", "--seconds", seconds, "--data-dir", dir.path()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    return r.out + r.err;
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

// A run's exit code and everything it printed, both streams.
struct Said {
    int code = -1;
    std::string out;
};

// Fills a data folder with a record whose name is `nameBytes` bytes long.
fs::path storeWithRecord(const e2e::DataDir& folder, size_t nameBytes) {
    const fs::path dir = folder.path();
    game::GameData record;
    record.Cash = 4321;
    record.PlayerName = std::string(nameBytes, 'n');
    // Never read back, so the run's first save writes a text of another size.
    record.CompaignName = "an older campaign";
    auto store = engine::SqliteStore::open(dir);
    if (store) store->setString("GameData", record.toText());
    return dir;
}
}  // namespace

TEST(GameCoreRun, SavesOnAFullDiskAreNeverReportedAndTheRunExitsOneNamingTheFile) {
    const e2e::DataDir folder;
    const fs::path dir = storeWithRecord(folder, 2 << 20);
    const std::string before = engine::SqliteStore::open(dir)->getString("GameData");
    // The file size limit stands in for a full disk (its signal ignored).
    const e2e::Outcome ended = e2e::run({"--headless", "--frames", "30", "--data-dir", dir.string()}, [] {
        const rlimit limit{1 << 20, 1 << 20};
        signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    const Said run{ended.code, ended.out + ended.err};
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_TRUE(has(run.out, "info: GameData Loaded From PrefStore")) << run.out;
    EXPECT_FALSE(has(run.out, "GameData Saved In PrefStore")) << run.out;
    EXPECT_TRUE(has(run.out, "error: progress could not be saved in " + (dir / "prefs.sqlite").string() +
                                 ": the disk is full"))
        << run.out;
    EXPECT_EQ(engine::SqliteStore::open(dir)->getString("GameData"), before) << "the stored record is intact";
}

TEST(GameCoreRun, AReadOnlySaveFileStopsTheRunAtStartLikeAReadOnlyFolder) {
    const e2e::DataDir folder;
    const fs::path dir = storeWithRecord(folder, 8);
    const fs::path file = dir / "prefs.sqlite";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // root writes anything: the run is made as nobody, who owns the folder
    // (and skipped where nobody cannot reach the program, as under /root).
    (void)!chown(dir.c_str(), 65534, 65534);
    (void)!chown(file.c_str(), 65534, 65534);
    const e2e::Outcome ended = e2e::run({"--headless", "--frames", "30", "--data-dir", dir.string()}, [] {
        return geteuid() != 0 ||
               (setgid(65534) == 0 && setuid(65534) == 0 && access(TERMINUS_BINARY, X_OK) == 0);
    });
    const Said run{ended.code, ended.out + ended.err};
    if (run.code == 77) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_TRUE(has(run.out, "error: cannot write the preference store " + file.string() +
                                 ": the save file is read-only"))
        << run.out;
    fs::permissions(file, fs::perms::owner_all);
    auto store = engine::SqliteStore::open(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(game::parseGameData(store->getString("GameData")).record->Cash, 4321);
}

TEST(GameCoreRun, FirstRunReachesTheMainMenuAndSavesAndTheSecondLoads) {
    const e2e::DataDir folder;
    const fs::path dir = folder.path();

    const std::string first = runFor(folder, "12");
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

    const std::string second = runFor(folder, "12");
    EXPECT_TRUE(has(second, "info: GameData Loaded From PrefStore")) << second;
    EXPECT_FALSE(has(second, "Game is played first time"));
    EXPECT_EQ(readStore(dir).record->Cash, 200);  // no second first-run credit
}

TEST(GameCoreRun, TheMainMenuWaitsForTheSplashBar) {
    const e2e::DataDir folder;
    const fs::path dir = folder.path();
    const std::string out = runFor(folder, "9.5");
    EXPECT_FALSE(has(out, "[Singleton] An instance of SoundManager")) << out;
    const Stored stored = readStore(dir);
    ASSERT_TRUE(stored.record);  // the quit save
    EXPECT_EQ(stored.savedFirstRun, 0);
    EXPECT_EQ(stored.record->Cash, 0);
}

// A damaged model in the game's data ends the run at the scene that needs it,
// naming the file, though the models are read ahead on a thread of their own.
TEST(GameCoreRun, ADamagedModelEndsTheRunNamingTheFile) {
    const e2e::DataDir folder;
    const fs::path data = fs::path(folder.path()) / "data";
    fs::copy(fs::path(TERMINUS_BINARY).parent_path() / "assets", data, fs::copy_options::recursive);
    const fs::path car = data / "models" / "car_1.glb";
    fs::resize_file(car, 100);
    setenv("TERMINUS_DATA", data.c_str(), 1);
    const e2e::Outcome run = e2e::run({"--headless", "--start", "GamePlay", "--mode", "1", "--level", "0", "--bus", "0",
                                       "--frames", "5", "--data-dir", folder.path() + "/saves"});
    unsetenv("TERMINUS_DATA");
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_TRUE(has(run.out + run.err, "error: model " + car.string() + ": ")) << run.out << run.err;
}
