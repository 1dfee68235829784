#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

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

// Opens the file and checks that it is a usable store; the schema is made
// when missing. Returns the SQLite error code of the first failure.
int openAndCheck(const fs::path& file, sqlite3** out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc;
    }
    sqlite3_busy_timeout(db, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);";
    rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // A damaged page shows up here rather than on a later read.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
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
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs LIMIT 1", -1, &st, nullptr);
        sqlite3_finalize(st);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT;
}
}  // namespace

fs::path resolveDataDir(const std::string& given) {
    if (!given.empty()) return fs::path(given);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "terminus";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/terminus";
    return fs::path(".terminus");
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& dataDir, OpenError* error) {
    if (error) *error = OpenError::None;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        log::error("cannot create the data directory " + dataDir.string() + ": " +
                   (ec ? ec.message() : std::string("not a directory")));
        if (error) *error = OpenError::Unwritable;
        return nullptr;
    }
    const fs::path file = dataDir / "prefs.sqlite";
    sqlite3* db = nullptr;
    int rc = openAndCheck(file, &db);
    if (rc != SQLITE_OK && isDamage(rc) && fs::exists(file)) {
        const fs::path aside = dataDir / ("prefs.sqlite.damaged-" + timestamp());
        log::error("the preference store " + file.string() + " is damaged (" + sqlite3_errstr(rc) +
                   "); moved it aside as " + aside.string() + " and started a fresh one");
        fs::rename(file, aside, ec);
        if (ec) {
            log::error("could not move the damaged store aside: " + ec.message());
            if (error) *error = OpenError::Unwritable;
            return nullptr;
        }
        // The journal files belong to the damaged database.
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = file;
            side += suffix;
            if (fs::exists(side)) {
                fs::path sideAside = aside;
                sideAside += suffix;
                fs::rename(side, sideAside, ec);
            }
        }
        rc = openAndCheck(file, &db);
    }
    if (rc != SQLITE_OK) {
        log::error("cannot open the preference store " + file.string() + ": " + sqlite3_errstr(rc));
        if (error) *error = OpenError::Unwritable;
        return nullptr;
    }
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore());
    store->db_ = db;
    store->file_ = file;
    if (!store->prepare()) {
        log::error(std::string("cannot prepare the preference store: ") + sqlite3_errmsg(db));
        if (error) *error = OpenError::Unwritable;
        return nullptr;
    }
    return store;
}

bool SqliteStore::prepare() {
    return sqlite3_prepare_v2(db_, "SELECT int_value, text_value FROM prefs WHERE key = ?1", -1, &getStmt_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                              "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
                              -1, &setIntStmt_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value",
                              -1, &setTextStmt_, nullptr) == SQLITE_OK;
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(getStmt_);
    sqlite3_finalize(setIntStmt_);
    sqlite3_finalize(setTextStmt_);
    sqlite3_close(db_);
}

int32_t SqliteStore::getInt(std::string_view key) const {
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
    sqlite3_reset(getStmt_);
    sqlite3_bind_text(getStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(getStmt_) == SQLITE_ROW;
    sqlite3_reset(getStmt_);
    return found;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
    sqlite3_reset(setIntStmt_);
    sqlite3_bind_text(setIntStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(setIntStmt_, 2, value);
    if (sqlite3_step(setIntStmt_) != SQLITE_DONE) {
        log::error("could not store \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(setIntStmt_);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    sqlite3_reset(setTextStmt_);
    sqlite3_bind_text(setTextStmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(setTextStmt_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(setTextStmt_) != SQLITE_DONE) {
        log::error("could not store \"" + std::string(key) + "\": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(setTextStmt_);
}

}  // namespace engine
