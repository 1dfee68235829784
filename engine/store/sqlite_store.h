#pragma once
// The preference store on disk: one SQLite database, DATA_DIR/prefs.sqlite,
// table prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)
// with one of the two values set per row, in WAL mode. Each write is its own
// committed transaction, so a process killed at any moment loses nothing it
// wrote (synchronous=NORMAL: durable against a crash of the process, which is
// what a game needs; an operating-system crash may lose the last writes).
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/store/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public PrefStore {
public:
    enum class OpenError { None, Unwritable };

    /// Opens or creates the database. A damaged file is moved aside as
    /// prefs.sqlite.damaged-TIMESTAMP (with an error line) and a fresh store
    /// made; a folder that cannot be written gives nullptr and Unwritable.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir, OpenError* error = nullptr);
    ~SqliteStore() override;

    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;

    const std::filesystem::path& file() const { return file_; }

private:
    SqliteStore() = default;
    bool prepare();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* setIntStmt_ = nullptr;
    sqlite3_stmt* setTextStmt_ = nullptr;
    std::filesystem::path file_;
};

/// DATA_DIR: the given folder, else $XDG_DATA_HOME/terminus, else ~/.local/share/terminus.
std::filesystem::path resolveDataDir(const std::string& given);

}  // namespace engine
