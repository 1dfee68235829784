#include "engine/store/sqlite_store.h"

#include "engine/core/user_dirs.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/persist.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}

// How long a save waits for another program to let go of the file.
constexpr int kBusyMilliseconds = 2000;

// The statements the store runs; a file they do not compile against is no store.
constexpr const char* kGetSql = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kSetIntSql =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
constexpr const char* kSetTextSql =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";

// One row of the table as it was read from a damaged file.
struct Row {
    std::string key;
    std::optional<int64_t> intValue;
    std::optional<std::string> textValue;
};

// Every row a table scan can still read, up to the first error. The scan
// skips the key index: a damaged index is the usual reason for being here.
std::vector<Row> readableRows(sqlite3* db) {
    std::vector<Row> rows;
    if (!db) return rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs NOT INDEXED", -1, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) continue;
        Row row;
        row.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) row.intValue = sqlite3_column_int64(st, 1);
        if (sqlite3_column_type(st, 2) == SQLITE_TEXT) {
            row.textValue.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                  static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// Writes the rows kept from a damaged file into the fresh one, in one go.
void restoreRows(sqlite3* db, const std::vector<Row>& rows) {
    if (rows.empty()) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)", -1,
                           &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Row& row : rows) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        if (row.intValue) {
            sqlite3_bind_int64(st, 2, *row.intValue);
        } else {
            sqlite3_bind_null(st, 2);
        }
        if (row.textValue) {
            sqlite3_bind_text(st, 3, row.textValue->data(), static_cast<int>(row.textValue->size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_null(st, 3);
        }
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// Opens the file and checks that it is a usable store; the schema is made
// when missing. Returns the SQLite error code of the first failure; on a
// failure `rows` gets what could still be read from the file.
int openAndCheck(const fs::path& file, sqlite3** out, std::vector<Row>* rows, int* osError = nullptr) {
    // A store made now holds nothing yet: its set-up (the switch to the
    // write-ahead log, the table) need not wait for the disk, which on a
    // busy machine costs more than the rest of the start. What is saved later
    // is flushed as ever, and the first checkpoint writes the set-up with it.
    struct stat before {};
    const bool fresh = (::stat(file.c_str(), &before) != 0 && errno == ENOENT) ||
                       (S_ISREG(before.st_mode) && before.st_size == 0 && ::access(withSuffix(file, "-wal").c_str(), F_OK) != 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // Whatever the file holds must not change what the store's statements
    // do: its triggers and views stay off, its schema is not trusted.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);";
    if (fresh) rc = sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The full check: it also compares the key index with the table,
        // which a quick check does not (the store is small).
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const int step = sqlite3_step(st);
            if (step == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(st, 0);
                if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") rc = SQLITE_CORRUPT;
            } else if (step != SQLITE_DONE) {
                rc = step;
            }
        }
        sqlite3_finalize(st);
    }
    // A table without its key constraint, or a view in its place, passes the
    // check but takes no write.
    for (const char* statement : {kGetSql, kSetIntSql, kSetTextSql}) {
        if (rc != SQLITE_OK) break;
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, statement, -1, &st, nullptr);
        sqlite3_finalize(st);
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    // Read-only although the file and its folder may be written (found by the
    // check, or already by the set-up's first write): its header says so, with
    // a format version no SQLite writes, which is damage.
    if ((rc & 0xff) == SQLITE_READONLY && ::access(file.c_str(), W_OK) == 0 &&
        ::access(file.parent_path().c_str(), W_OK) == 0) {
        rc = SQLITE_CORRUPT;
    }
    // The file may take writes while SQLite still refuses them (its shared
    // memory cannot be written, say): a save must know before it is made.
    // Another program holding the write lock is no refusal.
    if (rc == SQLITE_OK) {
        const int probe = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
        if ((probe & 0xff) != SQLITE_BUSY && (probe & 0xff) != SQLITE_LOCKED) rc = probe;
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        if (osError) *osError = sqlite3_system_errno(db);
        if (rows) *rows = readableRows(db);
        sqlite3_close(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// A journal file of the store (-wal, -shm) left read-only, by an earlier run
// on a read-only save file say, makes SQLite refuse every write although the
// save file itself may be written. Ours to fix when it is ours: made
// writable again. Otherwise the reason, for the error line.
std::string fixSideFiles(const fs::path& file) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = withSuffix(file, suffix);
        struct stat st {};
        if (::lstat(side.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) return side.string() + " is not a regular file";
        if (::access(side.c_str(), R_OK | W_OK) == 0) continue;
        if (st.st_uid == ::geteuid() && ::chmod(side.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0 &&
            ::access(side.c_str(), R_OK | W_OK) == 0) {
            log::warning("the save file's journal " + side.string() + " was read-only; made it writable again");
            continue;
        }
        return side.string() + " is read-only and not ours to change";
    }
    return {};
}

// The file opened but fails the checks because of what it holds. SQLite
// reads a damaged schema as many things (malformed, out of memory, too big,
// ...), so it is the causes outside the file that are named here: a locked,
// read-only, full or failing disk is no reason to move the file aside.
bool isDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
            return false;
        default:
            return true;
    }
}

// `osError`: errno right after the failing call, for when SQLite keeps none.
WriteError classify(sqlite3* db, int rc, int osError = 0) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return WriteError::Busy;
    const int sys = db && sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : osError;
    const bool io = primary == SQLITE_IOERR;
    if (primary == SQLITE_FULL || (io && (sys == ENOSPC || sys == EFBIG || sys == EDQUOT))) {
        return WriteError::DiskFull;
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN ||
        (io && (sys == EROFS || sys == EACCES || sys == EPERM))) {
        return WriteError::ReadOnly;
    }
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return WriteError::Damaged;
    return WriteError::Failed;
}

bool isWriteFailure(int rc) { return (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL; }

// SQLite does not always keep the reason of a failed write (a short write
// has none): a folder on a disk with almost no room, or a process that may
// not grow files, is taken for a full disk.
bool noRoomIn(const fs::path& dir) {
    constexpr unsigned long long kRoom = 1u << 20;
    struct statvfs vfs {};
    if (::statvfs(dir.c_str(), &vfs) == 0 && static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize < kRoom) {
        return true;
    }
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kRoom;
}

// A name no earlier copy has: the time, then a counter for copies made
// within the same second.
fs::path asideName(const fs::path& file) {
    const std::string base = file.filename().string() + ".damaged-" + timestamp() + "-";
    for (int n = 1;; ++n) {
        const fs::path candidate = file.parent_path() / (base + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !fs::exists(withSuffix(candidate, "-wal"), ec) &&
            !fs::exists(withSuffix(candidate, "-shm"), ec)) {
            return candidate;
        }
    }
}

// Moves the file and its journal files aside; the error when the file
// itself could not be moved.
std::error_code moveAside(const fs::path& file, const fs::path& aside) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) return ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code sideEc;
        const fs::path side = withSuffix(file, suffix);
        if (fs::exists(side, sideEc)) fs::rename(side, withSuffix(aside, suffix), sideEc);
    }
    return {};
}

std::string keptRows(size_t n) {
    if (n == 0) return "";
    return " with the " + std::to_string(n) + (n == 1 ? " key" : " keys") + " that could still be read";
}

int bindAndStep(sqlite3_stmt* st, std::string_view key, const int32_t* intValue, std::string_view text,
                int& osError) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (intValue) {
        sqlite3_bind_int64(st, 2, *intValue);
    } else {
        sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    errno = 0;
    const int rc = sqlite3_step(st);
    osError = errno;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}
}  // namespace

fs::path resolveDataDir(const std::string& given) {
    if (!given.empty()) return fs::path(given);
    if (auto dir = userDataDir(); !dir.empty()) return dir;
    return fs::path(".terminus");
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dataDir, OpenError* error) {
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore());
    if (!store->openIn(dataDir, error)) return nullptr;
    return store;
}

bool SqliteStore::openIn(const fs::path& dataDir, OpenError* error) {
    if (error) *error = OpenError::None;
    auto fail = [error](const std::string& line) {
        log::error(line);
        if (error) *error = OpenError::Unwritable;
        return false;
    };
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec.value() == ENOSPC || ec.value() == EDQUOT) {
        if (error) *error = OpenError::DiskFull;
        log::error("cannot create the data directory " + dataDir.string() + ": " + describe(WriteError::DiskFull));
        return false;
    }
    if (ec || !fs::is_directory(dataDir)) {
        return fail("cannot create the data directory " + dataDir.string() + ": " +
                    (ec ? ec.message() : std::string("not a directory")));
    }
    dir_ = dataDir;
    file_ = dataDir / "prefs.sqlite";
    std::error_code kindEc;
    if (fs::is_directory(fs::symlink_status(file_, kindEc)) || fs::is_directory(file_, kindEc)) {
        return fail("cannot open the preference store " + file_.string() + ": it is a folder, not a file");
    }
    if (const std::string why = fixSideFiles(file_); !why.empty()) {
        return fail("cannot write the preference store " + file_.string() + ": " + why);
    }
    sqlite3* db = nullptr;
    std::vector<Row> rows;
    int osError = 0;
    int rc = openAndCheck(file_, &db, &rows, &osError);
    if (rc != SQLITE_OK && isDamage(rc) && fs::exists(file_)) {
        const fs::path aside = asideName(file_);
        if (const std::error_code moveEc = moveAside(file_, aside)) {
            return fail("the preference store " + file_.string() + " is damaged (" + sqlite3_errstr(rc) +
                        ") and could not be moved aside: " + moveEc.message());
        }
        log::error("the preference store " + file_.string() + " is damaged (" + sqlite3_errstr(rc) +
                   "); moved it aside as " + aside.string() + " and started a fresh one" + keptRows(rows.size()));
        rc = openAndCheck(file_, &db, nullptr, &osError);
        if (rc == SQLITE_OK) restoreRows(db, rows);
    }
    if (rc != SQLITE_OK) {
        // A save file that cannot be written stops the run as a folder that
        // cannot be written does: a run whose progress is lost unseen is worse.
        std::error_code existsEc;
        if (fs::exists(file_, existsEc) && ::access(file_.c_str(), W_OK) != 0) {
            return fail("cannot write the preference store " + file_.string() + ": " +
                        describe(WriteError::ReadOnly));
        }
        if (::access(dir_.c_str(), W_OK) != 0) {
            // Read-only only when the system says so; a folder of another user is another reason.
            const int why = errno;
            return fail("cannot write the preference store " + file_.string() + ": " +
                        (why == EROFS ? std::string("the data folder is read-only")
                                      : "the data folder cannot be written (" + std::string(std::strerror(why)) + ")"));
        }
        if (classify(nullptr, rc, osError) == WriteError::DiskFull || (isWriteFailure(rc) && noRoomIn(dir_))) {
            if (error) *error = OpenError::DiskFull;
            log::error("cannot write the preference store " + file_.string() + ": " + describe(WriteError::DiskFull));
            return false;
        }
        if (classify(nullptr, rc) == WriteError::ReadOnly) {
            // The file and its folder may be written: the refusal is SQLite's own.
            return fail("cannot write the preference store " + file_.string() + ": " + sqlite3_errstr(rc));
        }
        return fail("cannot open the preference store " + file_.string() + ": " + sqlite3_errstr(rc));
    }
    db_ = db;
    if (!prepare()) return fail(std::string("cannot prepare the preference store: ") + sqlite3_errmsg(db_));
    rememberFile();
    return true;
}

void SqliteStore::rememberFile() {
    struct stat st {};
    if (::stat(file_.c_str(), &st) == 0) {
        fileDev_ = static_cast<unsigned long>(st.st_dev);
        fileIno_ = static_cast<unsigned long>(st.st_ino);
    }
}

bool SqliteStore::stillInPlace() const {
    struct stat st {};
    if (::stat(file_.c_str(), &st) == 0 && static_cast<unsigned long>(st.st_dev) == fileDev_ &&
        static_cast<unsigned long>(st.st_ino) == fileIno_) {
        return true;
    }
    log::error("could not store the changes in " + file_.string() + ": the save file or its folder was removed");
    return false;
}

bool SqliteStore::prepare() {
    return sqlite3_prepare_v2(db_, kGetSql, -1, &getStmt_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kSetIntSql, -1, &setIntStmt_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, kSetTextSql, -1, &setTextStmt_, nullptr) == SQLITE_OK;
}

void SqliteStore::closeDb() {
    sqlite3_finalize(getStmt_);
    sqlite3_finalize(setIntStmt_);
    sqlite3_finalize(setTextStmt_);
    getStmt_ = setIntStmt_ = setTextStmt_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

SqliteStore::~SqliteStore() { closeDb(); }

bool SqliteStore::replaceDamaged(int rc) {
    const std::vector<Row> rows = readableRows(db_);
    closeDb();
    const fs::path aside = asideName(file_);
    if (const std::error_code ec = moveAside(file_, aside)) {
        log::error("the preference store " + file_.string() + " is damaged (" + sqlite3_errstr(rc) +
                   ") and could not be moved aside: " + ec.message());
    } else {
        log::error("the preference store " + file_.string() + " is damaged (" + sqlite3_errstr(rc) +
                   "); moved it aside as " + aside.string() + " and started a fresh one" + keptRows(rows.size()));
    }
    sqlite3* db = nullptr;
    if (openAndCheck(file_, &db, nullptr) != SQLITE_OK) return false;
    restoreRows(db, rows);
    db_ = db;
    if (prepare()) {
        rememberFile();
        return true;
    }
    closeDb();
    return false;
}

int32_t SqliteStore::getInt(std::string_view key) const {
    if (!getStmt_) return 0;
    sqlite3_reset(getStmt_);
    sqlite3_bind_text(getStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int32_t value = 0;
    if (sqlite3_step(getStmt_) == SQLITE_ROW && sqlite3_column_type(getStmt_, 0) == SQLITE_INTEGER) {
        value = static_cast<int32_t>(sqlite3_column_int64(getStmt_, 0));
    }
    sqlite3_reset(getStmt_);
    return value;
}

std::string SqliteStore::getString(std::string_view key) const {
    if (!getStmt_) return {};
    sqlite3_reset(getStmt_);
    sqlite3_bind_text(getStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string value;
    if (sqlite3_step(getStmt_) == SQLITE_ROW && sqlite3_column_type(getStmt_, 1) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 1));
        value.assign(text, static_cast<size_t>(sqlite3_column_bytes(getStmt_, 1)));
    }
    sqlite3_reset(getStmt_);
    return value;
}

bool SqliteStore::hasKey(std::string_view key) const {
    if (!getStmt_) return false;
    sqlite3_reset(getStmt_);
    sqlite3_bind_text(getStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(getStmt_) == SQLITE_ROW;
    sqlite3_reset(getStmt_);
    return found;
}

WriteError SqliteStore::write(std::string_view key, const int32_t* intValue, std::string_view text) {
    if (!inTransaction_ && !stillInPlace()) return WriteError::Removed;
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* st = intValue ? setIntStmt_ : setTextStmt_;
        if (!st) return WriteError::Failed;
        int osError = 0;
        const int rc = bindAndStep(st, key, intValue, text, osError);
        if (rc == SQLITE_DONE) {
            if (!inTransaction_) filesWritten();
            return WriteError::None;
        }
        const WriteError error = classify(db_, rc, osError);
        log::error("could not store \"" + std::string(key) + "\" in " + file_.string() + ": " + sqlite3_errstr(rc) +
                   " (" + describe(error) + ")");
        if (error != WriteError::Damaged || attempt > 0) return error;
        if (inTransaction_) {
            // Replaced once the transaction is rolled back; it then runs again.
            damageRc_ = rc;
            return error;
        }
        if (!replaceDamaged(rc)) return error;
    }
}

WriteError SqliteStore::writeInt(std::string_view key, int32_t value) { return write(key, &value, {}); }

WriteError SqliteStore::writeString(std::string_view key, std::string_view value) {
    return write(key, nullptr, value);
}

WriteError SqliteStore::begin() {
    if (!db_) return WriteError::Failed;
    if (!stillInPlace()) return WriteError::Removed;
    // The busy handler waits for a lock held elsewhere; some refusals come
    // back at once though (a lock SQLite would deadlock on), so those are
    // tried again until the same time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
    int rc = SQLITE_OK;
    while (true) {
        errno = 0;
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (rc != SQLITE_OK) {
        const WriteError error = classify(db_, rc, errno);
        log::error("could not start saving in " + file_.string() + ": " + sqlite3_errstr(rc) + " (" +
                   describe(error) + ")");
        return error;
    }
    inTransaction_ = true;
    damageRc_ = 0;
    return WriteError::None;
}

WriteError SqliteStore::commit() {
    errno = 0;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    const int osError = errno;
    if (rc == SQLITE_OK) {
        inTransaction_ = false;
        filesWritten();
        return WriteError::None;
    }
    const WriteError error = classify(db_, rc, osError);
    log::error("could not store the changes in " + file_.string() + ": " + sqlite3_errstr(rc) + " (" +
               describe(error) + ")");
    if (error == WriteError::Damaged) damageRc_ = rc;
    return error;
}

void SqliteStore::rollback() {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    if (damageRc_ != 0) {
        const int rc = damageRc_;
        damageRc_ = 0;
        replaceDamaged(rc);
    }
}

}  // namespace engine
