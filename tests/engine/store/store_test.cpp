#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path freshDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("terminus-store-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    return d;
}
}  // namespace

TEST(Store, MissingKeysReadZeroAndEmptyAndValuesReplaceEachOther) {
    MemoryStore mem;
    auto dir = freshDir("basic");
    auto disk = SqliteStore::open(dir);
    ASSERT_TRUE(disk);
    for (PrefStore* s : {static_cast<PrefStore*>(&mem), static_cast<PrefStore*>(disk.get())}) {
        EXPECT_EQ(s->getInt("Bus0Speed"), 0);
        EXPECT_EQ(s->getString("GameData"), "");
        EXPECT_FALSE(s->hasKey("Bus0Speed"));
        s->setInt("Bus0Speed", -2147483647 - 1);
        EXPECT_EQ(s->getInt("Bus0Speed"), -2147483647 - 1);
        s->setString("GameData", "{\"Cash\":200}");
        EXPECT_EQ(s->getString("GameData"), "{\"Cash\":200}");
        s->setInt("GameData", 3);  // one of the two values per row
        EXPECT_EQ(s->getString("GameData"), "");
        EXPECT_EQ(s->getInt("GameData"), 3);
    }
    fs::remove_all(dir);
}

TEST(Store, WriteSurvivesAKillOfTheWritingProcess) {
    auto dir = freshDir("kill");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        log::Quiet quiet;
        auto s = SqliteStore::open(dir);
        s->setInt("Cash", 1234);
        s->setString("PlayerName", "Ada");
        const char c = 'x';
        (void)!write(ready[1], &c, 1);
        pause();  // killed here, store still open
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("Cash"), 1234);
    EXPECT_EQ(s->getString("PlayerName"), "Ada");
    fs::remove_all(dir);
}

TEST(Store, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    auto dir = freshDir("damaged");
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "prefs.sqlite", std::ios::binary);
        f << "this is not a database, just some bytes that look nothing like SQLite";
    }
    log::Capture cap;
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    EXPECT_TRUE(cap.contains("error: the preference store"));
    EXPECT_EQ(s->getInt("Cash"), 0);
    s->setInt("Cash", 5);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 &&
            e.path().extension() != ".sqlite-wal") {
            ++aside;
            std::ifstream f(e.path());
            std::string content((std::istreambuf_iterator<char>(f)), {});
            EXPECT_NE(content.find("not a database"), std::string::npos) << "the damaged bytes are kept";
        }
    }
    EXPECT_EQ(aside, 1);
    fs::remove_all(dir);
}

TEST(Store, UnwritableDataDirectoryFailsWithAnErrorAndDeletesNothing) {
    auto dir = freshDir("unwritable");
    fs::create_directories(dir);
    { std::ofstream(dir / "blocker") << "a file where a folder should be"; }
    log::Capture cap;
    log::Quiet quiet;
    SqliteStore::OpenError err{};
    auto s = SqliteStore::open(dir / "blocker" / "data", &err);
    EXPECT_FALSE(s);
    EXPECT_EQ(err, SqliteStore::OpenError::Unwritable);
    EXPECT_TRUE(cap.contains("error: "));
    EXPECT_TRUE(fs::exists(dir / "blocker"));
    fs::remove_all(dir);
}
