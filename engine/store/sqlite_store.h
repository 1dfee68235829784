#pragma once
// The preference store on disk: one SQLite database, DATA_DIR/prefs.sqlite,
// table prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)
// with one of the two values set per row, in WAL mode. Each write is its own
// committed transaction, so a process killed at any moment loses nothing it
// wrote (synchronous=NORMAL: durable against a crash of the process, which is
// what a game needs; an operating-system crash may lose the last writes).
//
// A damaged store (one that fails the integrity check when opened, or whose
// writes fail as corrupt) is moved aside as prefs.sqlite.damaged-TIMESTAMP-N
// and a fresh one started with every row that could still be read.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public PrefStore {
public:
    enum class OpenError { None, Unwritable, DiskFull };

    /// Opens or creates the database. A folder that cannot be written, or a
    /// save file that is read-only, gives nullptr and Unwritable (with an
    /// error line naming it); a disk too full to make the file gives DiskFull.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& dataDir, OpenError* error = nullptr);
    ~SqliteStore() override;

    int32_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    std::string location() const override { return file_.string(); }

    const std::filesystem::path& file() const { return file_; }

protected:
    SqliteStore() = default;
    /// Opens the store of `dataDir` into this object; open() uses it, and so
    /// can a test's store that derives from this one.
    bool openIn(const std::filesystem::path& dataDir, OpenError* error);

    WriteError writeInt(std::string_view key, int32_t value) override;
    WriteError writeString(std::string_view key, std::string_view value) override;
    WriteError begin() override;
    WriteError commit() override;
    void rollback() override;

private:
    bool prepare();
    void closeDb();
    /// One write (an integer when `intValue` is set, else the text); a store
    /// found damaged by it is replaced by a fresh one and the write tried
    /// once more there.
    WriteError write(std::string_view key, const int32_t* intValue, std::string_view text);
    /// Moves the damaged file aside and opens a fresh store with the rows
    /// that could still be read. False when that failed.
    bool replaceDamaged(int rc);
    /// Notes which file the store opened, so a folder removed or replaced
    /// under the running game is seen as such rather than written into the void.
    void rememberFile();
    /// False (with an error line) once the file opened is no longer at its place.
    bool stillInPlace() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* getStmt_ = nullptr;
    sqlite3_stmt* setIntStmt_ = nullptr;
    sqlite3_stmt* setTextStmt_ = nullptr;
    std::filesystem::path dir_, file_;
    bool inTransaction_ = false;
    int damageRc_ = 0;  // a write inside the open transaction found the store damaged
    unsigned long fileDev_ = 0, fileIno_ = 0;
};

/// DATA_DIR: the given folder, else $XDG_DATA_HOME/terminus, else ~/.local/share/terminus.
std::filesystem::path resolveDataDir(const std::string& given);

}  // namespace engine
