/*
 * Tests the preference stores, in memory and on SQLite, through opening, writing, closing and
 * opening again. Most tests prepare a folder, often damage the database file by hand or limit what
 * the process may do, then open the store and check both the values and the log text. A store that
 * cannot be used is moved aside under a new name and a fresh one takes its place, so the tests
 * also count those copies. Stores and raw SQLite handles are closed before a file is edited by
 * hand, and steps that give up rights or set limits run in a child process.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/scratch.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path freshDir(const std::string& name) { return testing_support::freshDir("terminus-store", name); }
using testing_support::inChild;

// Finds the databases that were moved aside. The -wal and -shm files that may have moved along are
// left out, so one damaged store counts once.
std::vector<fs::path> asideCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(e.path());
        }
    }
    return found;
}

// A failed assertion leaves only this helper, not the test that called it; the test is still
// marked as failed.
void sql(sqlite3* db, const std::string& text) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

// Reads the first column of the first row. Without a row it gives -1, and also when the text does
// not compile: the statement then stays null, which sqlite3_step answers with an error and
// sqlite3_finalize ignores.
int64_t sqlNumber(sqlite3* db, const std::string& text) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, text.c_str(), -1, &st, nullptr);
    const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// A store holding a record and two integers, closed (its journal folded in).
void writeSampleStore(const fs::path& dir) {
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    s->setString("GameData", R"({"Cash":4321})");
    s->setInt("Bus0Speed", 45);
    s->setInt("BusesOwn0", 1);
}

// One entry of the key index no longer matches its row: the first letter of
// "GameData" changed in the index page only. The table reads as it was.
void damageOneIndexEntry(const fs::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const int64_t pageSize = sqlNumber(db, "PRAGMA page_size");
    // SQLite gives this name to the index it makes by itself for the key constraint of the table
    // prefs.
    const int64_t root = sqlNumber(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'");
    // Closed before the bytes are edited, so no connection holds an old copy of the page.
    sqlite3_close(db);
    ASSERT_GT(root, 0);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string page(static_cast<size_t>(pageSize), '\0');
    // SQLite counts pages from 1, so page n begins at (n - 1) * pageSize: with pages of 4096
    // bytes, page 3 begins at byte 8192.
    f.seekg((root - 1) * pageSize);
    f.read(page.data(), pageSize);
    // With three short keys the whole index fits on its root page, so the text is found there.
    const size_t at = page.find("GameData");
    ASSERT_NE(at, std::string::npos);
    f.seekp((root - 1) * pageSize + static_cast<int64_t>(at));
    // The length stays the same, and HameData still sorts after the two Bus keys, so the page
    // itself remains well formed. Only a comparison of index and table can reveal the damage.
    f.put('H');
}
}  // namespace

TEST(Store, MissingKeysReadZeroAndEmptyAndValuesReplaceEachOther) {
    MemoryStore mem;
    auto dir = freshDir("basic");
    auto disk = SqliteStore::open(dir);
    ASSERT_TRUE(disk);
    // Both stores go through the same steps by way of their common base, so they cannot drift
    // apart in what a missing or replaced value reads as.
    for (PrefStore* s : {static_cast<PrefStore*>(&mem), static_cast<PrefStore*>(disk.get())}) {
        EXPECT_EQ(s->getInt("Bus0Speed"), 0);
        EXPECT_EQ(s->getString("GameData"), "");
        EXPECT_FALSE(s->hasKey("Bus0Speed"));
        // The smallest 32-bit integer. It is written as a subtraction because 2147483648 does not
        // fit an int, and its negation would have a wider type.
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
    // Through this pipe the child tells that both writes have returned; killing it earlier would
    // prove nothing about them.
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
    // Blocks until the byte arrives, so the kill below cannot come before the writes.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    // SIGKILL cannot be caught, so the child runs no destructor and never closes the store. The
    // next open has to find the values in what SQLite left on disk, journal included.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child died from the signal and did not reach its _exit.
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
    const auto aside = asideCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream f(aside[0]);
    std::string content((std::istreambuf_iterator<char>(f)), {});
    // The moved file must hold the original bytes, so that something could still be recovered from
    // it by hand.
    EXPECT_NE(content.find("not a database"), std::string::npos) << "the damaged bytes are kept";
    fs::remove_all(dir);
}

TEST(Store, DamagedIndexIsFoundAtOpenAndTheRowsItHidMoveToTheFreshStore) {
    auto dir = freshDir("index");
    writeSampleStore(dir);
    damageOneIndexEntry(dir / "prefs.sqlite");

    log::Capture cap;
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    // A lookup by key goes through the index and would miss this row, giving the same empty text
    // as a new game. The rows therefore have to be read from the table itself.
    EXPECT_EQ(s->getString("GameData"), R"({"Cash":4321})") << "the record is not taken for a first run";
    EXPECT_EQ(s->getInt("Bus0Speed"), 45);
    const auto aside = asideCopies(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(cap.count("error: the preference store"), 1);
    EXPECT_TRUE(cap.contains("moved it aside as " + aside[0].string()));
    fs::remove_all(dir);
}

// Files SQLite opens but the store cannot work with: each is moved aside and
// a fresh store starts, whose writes read back, also after opening it again.
TEST(Store, FileTheStoreCannotWorkWithIsMovedAsideAndWritesLandInAFreshOne) {
    // Each make function lays one such file at the given path, and the loop then asks the same of
    // all of them.
    const struct {
        const char* label;
        std::function<void(const fs::path& file)> make;
    } cases[] = {
        {"prefs without its key constraint",
         [](const fs::path& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // Without a unique key the table accepts several rows for one name, so a write cannot
             // rely on replacing the old value.
             sql(db, "CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT);"
                     "INSERT INTO prefs VALUES('Bus0Speed', 45, NULL)");
             sqlite3_close(db);
         }},
        {"prefs is a view",
         [](const fs::path& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // The view offers the expected column names, so reading works, but SQLite does not
             // insert into a plain view.
             sql(db, "CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a AS key, 1 AS int_value, 'x' AS text_value FROM t");
             sqlite3_close(db);
         }},
        {"a header that makes SQLite open it read-only",
         [](const fs::path& file) {
             // Starts from a sound store in the same folder, so the changed header byte is the
             // only thing wrong with the file.
             writeSampleStore(file.parent_path());
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(18);  // the format's write version: above 2, SQLite only reads the file
             f.put('\x03');
         }},
        {"a header that makes SQLite open it read-only, on a file without the table",
         [](const fs::path& file) {
             fs::copy_file(fs::path(TERMINUS_SOURCE_DIR) / "tests/fuzz/store/header-read-only-without-table", file);
         }},
        {"a schema SQLite reads as out of memory",
         [](const fs::path& file) {
             fs::copy_file(fs::path(TERMINUS_SOURCE_DIR) / "tests/fuzz/store/schema-read-as-out-of-memory", file);
         }},
        {"a schema SQLite reads as too big",
         [](const fs::path& file) {
             fs::copy_file(fs::path(TERMINUS_SOURCE_DIR) / "tests/fuzz/store/schema-read-as-too-big", file);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto dir = freshDir("unusable");
        fs::create_directories(dir);
        c.make(dir / "prefs.sqlite");
        log::Capture cap;
        log::Quiet quiet;
        {
            // The inner block closes the store, so the second open reads what reached the disk and
            // not what this object remembers.
            auto s = SqliteStore::open(dir);
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->setInt("Cash", 5));
            EXPECT_EQ(s->getInt("Cash"), 5);
        }
        EXPECT_EQ(asideCopies(dir).size(), 1u);
        EXPECT_TRUE(cap.contains("moved it aside as "));
        auto again = SqliteStore::open(dir);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->getInt("Cash"), 5);
        fs::remove_all(dir);
    }
}

TEST(Store, TriggerInTheFileDoesNotUndoTheStoresWrites) {
    auto dir = freshDir("trigger");
    writeSampleStore(dir);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        // If it fired, this trigger would empty the table after every insert. Cash reading 5 and
        // the old GameData still being there show that it did not take effect.
        sql(db, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
        sqlite3_close(db);
    }
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->setInt("Cash", 5));
    EXPECT_EQ(s->getInt("Cash"), 5);
    EXPECT_EQ(s->getString("GameData"), R"({"Cash":4321})");
    fs::remove_all(dir);
}

namespace {
// Sets or clears the file's immutable flag; false where that is not allowed.
bool setImmutable(const fs::path& file, bool on) {
    // Reading access is enough to change the flags, and an immutable file could not be opened for
    // writing when the flag is to be cleared.
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // Changes a single bit of the flags just read, so the other attributes of the file are kept.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // When the flags could not be read, the && stops here and nothing is written back.
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

TEST(Store, DamagedFileThatCannotBeMovedIsNeverSaidToBeMoved) {
    auto dir = freshDir("stuck");
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite";
    std::ofstream(file, std::ios::binary) << "bytes of no database at all, and they cannot be moved";
    // The flag stops even root from renaming the file, which plain permissions would not do.
    // Setting it needs special rights and a file system that knows it.
    if (!setImmutable(file, true)) GTEST_SKIP() << "no immutable files here";
    log::Capture cap;
    log::Quiet quiet;
    SqliteStore::OpenError err{};
    auto s = SqliteStore::open(dir, &err);
    // Cleared right after the open and before the checks, so that the folder can be removed at the
    // end.
    setImmutable(file, false);
    EXPECT_FALSE(s);
    EXPECT_EQ(err, SqliteStore::OpenError::Unwritable);
    EXPECT_TRUE(cap.contains("could not be moved aside"));
    EXPECT_FALSE(cap.contains("moved it aside"));
    EXPECT_TRUE(asideCopies(dir).empty());
    fs::remove_all(dir);
}

TEST(Store, DamagedStoresMovedAsideWithinOneSecondKeepACopyEach) {
    auto dir = freshDir("twice");
    log::Quiet quiet;
    // The rounds follow each other so fast that a name built from the time in seconds alone would
    // repeat, and a later copy could replace an earlier one.
    for (int i = 0; i < 3; ++i) {
        fs::create_directories(dir);
        std::ofstream(dir / "prefs.sqlite", std::ios::binary) << "damaged copy " << i << " with bytes of no database";
        // The store returned here is a temporary and closes at the end of the statement, so the
        // next round can overwrite the fresh file.
        ASSERT_TRUE(SqliteStore::open(dir));
    }
    std::set<std::string> contents;
    for (const auto& p : asideCopies(dir)) {
        std::ifstream f(p);
        contents.insert(std::string((std::istreambuf_iterator<char>(f)), {}));
    }
    // Each round wrote a different number into its text, so three distinct contents mean that no
    // copy was lost.
    EXPECT_EQ(contents.size(), 3u);
    fs::remove_all(dir);
}

TEST(Store, WritesFailingAsCorruptMoveTheStoreAsideAndLandInAFreshOne) {
    auto dir = freshDir("corrupt-write");
    writeSampleStore(dir);
    log::Capture cap;
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    {
        // Another writer points the key index at the table's own page.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        // Connections compare this number with the one they loaded. Raising it by one below makes
        // the open store read the schema again; otherwise it would go on using the correct index
        // page it remembers.
        const int64_t version = sqlNumber(db, "PRAGMA schema_version");
        const int64_t table = sqlNumber(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'");
        // SQLite refuses changes to sqlite_master unless this is switched on.
        sql(db, "PRAGMA writable_schema = ON");
        sql(db, "UPDATE sqlite_master SET rootpage = " + std::to_string(table) +
                    " WHERE name = 'sqlite_autoindex_prefs_1'");
        sql(db, "PRAGMA schema_version = " + std::to_string(version + 1));
        sqlite3_close(db);
    }
    // The write itself meets the damage. The store has to move the file aside, start a fresh one
    // and repeat the write within this call, since true is expected and no key may stay unsaved.
    EXPECT_TRUE(s->setInt("Cash", 5));
    EXPECT_TRUE(s->unsavedKeys().empty());
    EXPECT_EQ(s->getInt("Cash"), 5);
    // Written before the damage, so it shows that the old rows were carried over too.
    EXPECT_EQ(s->getInt("Bus0Speed"), 45);
    EXPECT_EQ(asideCopies(dir).size(), 1u);
    EXPECT_TRUE(cap.contains("moved it aside as "));
    s.reset();
    auto again = SqliteStore::open(dir);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("Cash"), 5);
    EXPECT_EQ(asideCopies(dir).size(), 1u) << "the fresh store is sound";
    fs::remove_all(dir);
}

TEST(Store, WriteOnAFullDiskIsReportedAsFailedAndTheNextOneCanLand) {
    auto dir = freshDir("full");
    writeSampleStore(dir);
    // The file size limit stands in for a full disk; its signal is ignored,
    // so writes past it fail as they would on a full disk.
    const int code = inChild([&] {
        // 256 << 10 is 262144 bytes. The text of 1 << 20 bytes, 1048576, is four times that and
        // cannot fit, while the small store and a short record can.
        const rlimit limit{256 << 10, 256 << 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        log::Quiet quiet;
        auto s = SqliteStore::open(dir);
        if (!s) return 10;
        if (s->setString("GameData", std::string(1 << 20, 'x'))) return 11;
        if (s->lastError() != WriteError::DiskFull) return 12;
        if (!s->unsavedKeys().count("GameData")) return 13;
        // The failed write must leave the former record readable.
        if (s->getString("GameData") != R"({"Cash":4321})") return 14;
        // The limit is still in force; this write lands because it is short, which shows that the
        // failed one left neither an open transaction nor a file grown to the limit.
        if (!s->setString("GameData", R"({"Cash":1})")) return 15;
        return s->unsavedKeys().empty() ? 0 : 16;
    });
    EXPECT_EQ(code, 0);
    fs::remove_all(dir);
}

TEST(Store, ReadOnlySaveFileRefusesToOpenLikeAReadOnlyFolderAndKeepsTheFile) {
    auto dir = freshDir("readonly");
    writeSampleStore(dir);
    const fs::path file = dir / "prefs.sqlite";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // root writes anything: the check runs as nobody, who owns the folder.
    (void)!chown(dir.c_str(), 65534, 65534);
    (void)!chown(file.c_str(), 65534, 65534);
    const int code = inChild([&] {
        // Group before user, because the right to change the group is lost with setuid.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
        log::Capture cap;
        log::Quiet quiet;
        SqliteStore::OpenError err{};
        auto s = SqliteStore::open(dir, &err);
        if (s) return 1;
        if (err != SqliteStore::OpenError::Unwritable) return 2;
        return cap.contains("error: cannot write the preference store " + file.string() + ": the save file is read-only")
                   ? 0
                   : 3;
    });
    if (code == 77) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, 0);
    fs::permissions(file, fs::perms::owner_all);
    // With the file writable again the same store opens and holds its old record, so the refusal
    // neither moved nor replaced it.
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getString("GameData"), R"({"Cash":4321})");
    fs::remove_all(dir);
}

TEST(Store, TransactionLandsWholeOrNotAtAll) {
    // A memory store that lets a set number of integer writes through and then answers as a full
    // disk would. Text writes are not counted.
    struct FailingAt : MemoryStore {
        int writesLeft = 1 << 30;
        WriteError writeInt(std::string_view key, int32_t value) override {
            // Compares first and then counts down. With 2 left, Key0 and Key1 pass, Key2 meets 0
            // and fails, and the counter goes on below zero, so later writes fail as well.
            if (writesLeft-- <= 0) return WriteError::DiskFull;
            return MemoryStore::writeInt(key, value);
        }
    };
    FailingAt store;
    store.setInt("Before", 1);
    store.writesLeft = 2;
    EXPECT_FALSE(store.transaction([&] {
        for (int i = 0; i < 4; ++i) store.setInt("Key" + std::to_string(i), i + 10);
    }));
    // Key0 had been accepted before the failure, so its absence shows that the transaction was
    // undone.
    EXPECT_FALSE(store.hasKey("Key0"));
    EXPECT_EQ(store.getInt("Before"), 1);
    // All four keys count as unsaved, also the two whose writes had passed at first.
    EXPECT_EQ(store.unsavedKeys().size(), 4u);
    store.writesLeft = 1 << 30;
    EXPECT_TRUE(store.transaction([&] {
        for (int i = 0; i < 4; ++i) store.setInt("Key" + std::to_string(i), i + 10);
    }));
    EXPECT_EQ(store.getInt("Key3"), 13);
    EXPECT_TRUE(store.unsavedKeys().empty());
}

TEST(Store, UnwritableDataDirectoryFailsWithAnErrorAndDeletesNothing) {
    auto dir = freshDir("unwritable");
    fs::create_directories(dir);
    { std::ofstream(dir / "blocker") << "a file where a folder should be"; }
    log::Capture cap;
    log::Quiet quiet;
    SqliteStore::OpenError err{};
    // The path leads through a plain file, so the folder cannot be created, not even by root.
    auto s = SqliteStore::open(dir / "blocker" / "data", &err);
    EXPECT_FALSE(s);
    EXPECT_EQ(err, SqliteStore::OpenError::Unwritable);
    EXPECT_TRUE(cap.contains("error: "));
    EXPECT_TRUE(fs::exists(dir / "blocker"));
    fs::remove_all(dir);
}
