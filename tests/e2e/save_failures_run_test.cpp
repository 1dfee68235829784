// Runs of the real executable whose saves cannot land: another program holds
// the store's write lock, the store's shared memory was left read-only, the
// save folder is removed while the game runs, the disk is full from the start. Each is told, and the run exits 1; nothing
// already stored is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/net/test_http_server.h"
#include "engine/store/sqlite_store.h"
#include "game/core/game_data.h"
#include "tests/e2e/terminus_process.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;

bool has(const e2e::Outcome& run, const std::string& line) {
    return (run.out + run.err).find(line) != std::string::npos;
}

// A data folder holding a record with 5555 cash.
void storeCash(const fs::path& dir, int cash) {
    engine::log::Quiet quiet;
    game::GameData record;
    record.Cash = cash;
    auto store = engine::SqliteStore::open(dir);
    ASSERT_TRUE(store);
    store->setString("GameData", record.toText());
}

int storedCash(const fs::path& dir) {
    engine::log::Quiet quiet;
    auto store = engine::SqliteStore::open(dir);
    if (!store) return -1;
    const auto record = game::parseGameData(store->getString("GameData")).record;
    return record ? record->Cash : -1;
}

// A run that sets the cash to 9999 in the main menu; the quit saves it.
std::vector<std::string> cashRun(const std::string& dataDir) {
    const fs::path script = fs::path(dataDir) / "cash.script";
    std::ofstream(script) << "until scene == MainMenu within 15\nset data.Cash 9999\nframes 2\n";
    return {"--headless", "--script", script.string(), "--data-dir", dataDir};
}
}  // namespace

TEST(SaveFailuresRun, AnotherProgramHoldingTheWriteLockFailsTheSaveAndTheRunExitsOne) {
    const e2e::DataDir data;
    storeCash(data.path(), 5555);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((fs::path(data.path()) / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::vector<std::string> args = cashRun(data.path());
    const e2e::Outcome run = e2e::run(args);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_FALSE(has(run, "GameData Saved In PrefStore")) << run.out;
    EXPECT_TRUE(has(run, "error: progress could not be saved in " + data.path() +
                             "/prefs.sqlite: the save file is in use by another program"))
        << run.out << run.err;
    EXPECT_EQ(storedCash(data.path()), 5555);
}

// An earlier run on a read-only save file left its shared memory read-only;
// the save file is writable again: the run mends it and saves.
TEST(SaveFailuresRun, ReadOnlySharedMemoryLeftByAnEarlierRunIsMendedAndTheSaveLands) {
    const e2e::DataDir data;
    storeCash(data.path(), 5555);
    const fs::path dir = data.path();
    const fs::path shm = dir / "prefs.sqlite-shm";
    { std::ofstream(shm, std::ios::binary) << std::string(32768, '\0'); }
    fs::permissions(shm, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (const fs::path& p : {dir, dir / "prefs.sqlite", shm}) (void)!chown(p.c_str(), kNobody, kNobody);
    const std::vector<std::string> args = cashRun(data.path());
    const e2e::Outcome run = e2e::run(args, [] {
        // Skipped where nobody cannot reach the program (as under /root).
        return geteuid() != 0 ||
               (setgid(kNobody) == 0 && setuid(kNobody) == 0 && access(TERMINUS_BINARY, X_OK) == 0);
    });
    if (run.code == 77) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_TRUE(has(run, "warning: the save file's journal " + shm.string() + " was read-only")) << run.out << run.err;
    EXPECT_TRUE(has(run, "GameData Saved In PrefStore")) << run.out;
    EXPECT_EQ(storedCash(data.path()), 9999);
}

// The save folder goes while the game runs: the ad configuration is asked for
// once the store is open, and the test's server removes the folder before it
// answers, so every save of the run comes after the removal.
TEST(SaveFailuresRun, SaveFolderRemovedWhileTheGameRunsFailsTheLaterSaveAndTheRunExitsOne) {
    const e2e::DataDir data;
    const fs::path saves = fs::path(data.path()) / "saves";
    storeCash(saves, 5555);
    testing_support::TestHttpServer http;
    std::atomic<bool> removed{false};
    http.server.Get("/config.json", [&](const httplib::Request&, httplib::Response& res) {
        std::error_code ec;
        removed = fs::remove_all(saves, ec) > 0;
        res.set_content("{}", "application/json");
    });
    http.start();
    const fs::path script = fs::path(data.path()) / "removed.script";
    std::ofstream(script) << "until scene == MainMenu within 15\nset data.Cash 9999\n"
                             "call PersistentDataManager.SaveData\nprint PersistentDataManager.SaveNoticeText\n";
    const e2e::Outcome run = e2e::run({"--headless", "--script", script.string(), "--data-dir", saves.string(),
                                       "--config-url", http.url("/config.json")});
    ASSERT_TRUE(removed) << "the game never asked for its ad configuration";
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_EQ(run.printed.at("PersistentDataManager.SaveNoticeText"),
              "Progress cannot be saved: the save folder was removed")
        << run.out;
    EXPECT_FALSE(has(run, "GameData Saved In PrefStore")) << run.out;
    EXPECT_TRUE(has(run, "error: progress could not be saved in " + (saves / "prefs.sqlite").string() +
                             ": the save folder was removed"))
        << run.out << run.err;
    EXPECT_FALSE(fs::exists(saves)) << "nothing may bring the removed folder back";
}

TEST(SaveFailuresRun, FullDiskAtStartPlaysFromMemoryTellsThePlayerAndExitsOne) {
    const e2e::DataDir data;
    const fs::path fresh = fs::path(data.path()) / "fresh";
    const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", fresh.string()};
    const e2e::Outcome run = e2e::run(args, [] {
        // Too small for the store's first page; the run's output still fits.
        const rlimit limit{4000, 4000};
        signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_TRUE(has(run, "warning: playing without saving")) << run.err;
    EXPECT_TRUE(has(run, "error: progress could not be saved in " + (fresh / "prefs.sqlite").string() +
                             ": the disk is full"))
        << run.out << run.err;
}

TEST(SaveFailuresRun, OptionsThatCannotBeSavedAreToldOnThePanelAndAtQuitAndTheRunExitsOne) {
    const e2e::DataDir data;
    // A file where the options folder should be.
    std::ofstream(data.path() + "/config") << "in the way";
    const fs::path script = fs::path(data.path()) / "options.script";
    std::ofstream(script) << "until scene == MainMenu within 15\ncall OptionsPanel.Open\nwait 1\n"
                             "call OptionsPanel.MusicDown\nexpect OptionsPanel.MusicValue == 90%\n"
                             "print OptionsPanel.Message\n";
    e2e::Launch launch;
    launch.configHome = data.path() + "/config";
    const e2e::Outcome run = e2e::run({"--headless", "--script", script.string(), "--data-dir", data.path()}, launch);
    EXPECT_EQ(run.code, 1) << run.out << run.err;
    EXPECT_EQ(run.printed.at("OptionsPanel.Message"), "Options not saved: Not a directory") << run.out;
    EXPECT_TRUE(has(run, "error: the options could not be saved in " + data.path() + "/config/terminus/settings.json"))
        << run.err;
}
