// The ways a save can fail outside the file's contents: another program
// holding the write lock, journal files left read-only, the folder removed
// under the running game, a folder where the file should be, a full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/scratch.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The usual id of the nobody user on Linux, used here as user and as group. Root passes permission
// checks, so tests of read-only files need a process without its rights.
constexpr uid_t kNobody = 65534;

fs::path freshDir(const std::string& name) { return testing_support::freshDir("terminus-store-fail", name); }
using testing_support::inChild;

// The store closes when s goes out of scope, so the file is free when the caller opens or changes
// it.
void writeSample(const fs::path& dir) {
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    s->setString("GameData", R"({"Cash":5555})");
}

// Returns a marker text when the store does not open, so a failed open cannot be mistaken for an
// empty record.
std::string storedRecord(const fs::path& dir) {
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    return s ? s->getString("GameData") : "no store";
}
}  // namespace

TEST(StoreFailures, ASaveThatCannotBeginWhileAnotherProgramHoldsTheLockCountsAsUnsaved) {
    const fs::path dir = freshDir("locked");
    writeSample(dir);
    log::Capture cap;
    log::Quiet quiet;
    // Opened before the lock is taken, so opening succeeds and only the write runs into the lock.
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first write,
    // and the store's transaction would get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Neither value reaches the file, yet both keys have to be listed as unsaved, so that the
    // caller can know what is still missing.
    EXPECT_FALSE(s->transaction([&] {
        s->setInt("Cash", 9999);
        s->setString("GameData", R"({"Cash":9999})");
    }));
    EXPECT_EQ(s->lastError(), WriteError::Busy);
    EXPECT_EQ(s->unsavedKeys().count("GameData"), 1u);
    EXPECT_EQ(s->unsavedKeys().count("Cash"), 1u);
    EXPECT_TRUE(cap.contains("the save file is in use by another program"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Each key leaves the unsaved list when a write of it lands: GameData through a transaction,
    // Cash through a single write.
    EXPECT_TRUE(s->transaction([&] { s->setString("GameData", R"({"Cash":9999})"); }));
    s->setInt("Cash", 9999);
    EXPECT_TRUE(s->unsavedKeys().empty());
    s.reset();
    EXPECT_EQ(storedRecord(dir), R"({"Cash":9999})");
    fs::remove_all(dir);
}

// A store used by nobody whose shared-memory file is left read-only, by its
// owner or by someone else: mended at open, or refused with the file named.
TEST(StoreFailures, ReadOnlySharedMemoryBesideAWritableStoreIsMendedOrRefusedWithItsName) {
    // The owner decides the outcome: a process may change the mode of its own file, so nobody can
    // mend the first one but not the one that belongs to root.
    struct Case {
        const char* label;
        uid_t shmOwner;
        bool opens;
    };
    for (const Case& c : {Case{"ours", kNobody, true}, Case{"someone else's", 0, false}}) {
        SCOPED_TRACE(c.label);
        const fs::path dir = freshDir("shm");
        writeSample(dir);
        const fs::path file = dir / "prefs.sqlite";
        const fs::path shm = dir / "prefs.sqlite-shm";
        { std::ofstream(shm, std::ios::binary) << std::string(32768, '\0'); }
        fs::permissions(shm, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        (void)!chown(dir.c_str(), kNobody, kNobody);
        (void)!chown(file.c_str(), kNobody, kNobody);
        (void)!chown(shm.c_str(), c.shmOwner, c.shmOwner);
        // Runs in a child because given-up rights cannot be taken back. Each step that fails
        // returns its own number, so the code seen below tells which one it was.
        const int code = inChild([&] {
            // The group goes first, since after setuid the process may no longer change it. 77
            // means the rights could not be dropped, which skips the test.
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 77;
            log::Capture cap;
            log::Quiet quiet;
            SqliteStore::OpenError err{};
            auto s = SqliteStore::open(dir, &err);
            if (!c.opens) {
                if (s) return 1;
                return cap.contains("error: cannot write the preference store " + file.string() + ": " +
                                    shm.string() + " is read-only")
                           ? 0
                           : 2;
            }
            if (!s) return 3;
            if (!cap.contains("warning: the save file's journal " + shm.string() + " was read-only")) return 4;
            if (!s->transaction([&] { s->setString("GameData", R"({"Cash":9999})"); })) return 5;
            return 0;
        });
        if (code == 77) GTEST_SKIP() << "cannot drop privileges here";
        EXPECT_EQ(code, 0);
        // SQLite builds this file anew when it is missing, so the read-only one does not get in
        // the way of the check that follows.
        fs::remove(shm);
        EXPECT_EQ(storedRecord(dir), c.opens ? R"({"Cash":9999})" : R"({"Cash":5555})");
        fs::remove_all(dir);
    }
}

TEST(StoreFailures, WritesAfterTheDataFolderIsRemovedFailAsRemoved) {
    const fs::path dir = freshDir("removed");
    writeSample(dir);
    log::Capture cap;
    log::Quiet quiet;
    auto s = SqliteStore::open(dir);
    ASSERT_TRUE(s);
    // On Linux an open file lives on after its name is removed, so SQLite could go on writing into
    // a file that nobody can open again. The store has to notice this itself.
    fs::remove_all(dir);
    EXPECT_FALSE(s->setInt("Cash", 1));
    EXPECT_FALSE(s->transaction([&] { s->setString("GameData", "{}"); }));
    EXPECT_EQ(s->lastError(), WriteError::Removed);
    // Cash from the single write and GameData from the transaction.
    EXPECT_EQ(s->unsavedKeys().size(), 2u);
    EXPECT_STREQ(describe(s->lastError()), "the save folder was removed");
    EXPECT_TRUE(cap.contains("the save file or its folder was removed"));
}

TEST(StoreFailures, FolderInPlaceOfTheSaveFileIsNamedAsSuchNotAsReadOnly) {
    const fs::path dir = freshDir("folder");
    fs::create_directories(dir / "prefs.sqlite");
    log::Capture cap;
    log::Quiet quiet;
    SqliteStore::OpenError err{};
    EXPECT_FALSE(SqliteStore::open(dir, &err));
    EXPECT_EQ(err, SqliteStore::OpenError::Unwritable);
    EXPECT_TRUE(cap.contains("it is a folder, not a file"));
    EXPECT_FALSE(cap.contains("read-only"));
    // Unlike a damaged file, the folder is left where it is and not moved aside.
    EXPECT_TRUE(fs::is_directory(dir / "prefs.sqlite"));
    fs::remove_all(dir);
}

TEST(StoreFailures, FullDiskAtStartIsToldApartFromAnUnwritableFolder) {
    const fs::path dir = freshDir("fullstart");
    const int code = inChild([&] {
        // No file may grow: the store cannot even be made.
        const rlimit limit{0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Passing the size limit raises SIGXFSZ, which by default ends the process. When it is
        // ignored, the write returns an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        log::Capture cap;
        log::Quiet quiet;
        SqliteStore::OpenError err{};
        if (SqliteStore::open(dir, &err)) return 1;
        if (err != SqliteStore::OpenError::DiskFull) return 2;
        return cap.contains("the disk is full") ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    fs::remove_all(dir);
}

TEST(StoreFailures, AFolderOfAnotherUserIsNotCalledReadOnly) {
    const fs::path dir = freshDir("theirs");
    fs::create_directories(dir);
    // Others may enter and list the folder but not create anything in it. The folder is not
    // read-only as such, since its owner can write, and the message has to say so.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const int code = inChild([&] {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 77;
        log::Capture cap;
        log::Quiet quiet;
        if (SqliteStore::open(dir)) return 1;
        if (cap.contains("read-only")) return 2;
        return cap.contains("the data folder cannot be written (Permission denied)") ? 0 : 3;
    });
    if (code == 77) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(code, 0);
    fs::remove_all(dir);
}
