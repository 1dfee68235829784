#pragma once
// The preference store: 32-bit signed integers and texts by key. A key never
// written reads as 0 or as the empty text. Every write is committed before
// the call returns, and says whether it was: a failed write is never taken
// for a saved one.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Why a write did not land.
enum class WriteError { None, DiskFull, ReadOnly, Damaged, Busy, Removed, Failed };

/// The reason in the player's words: "the disk is full", "the save file is read-only", ...
const char* describe(WriteError error);

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual int32_t getInt(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    /// Stores the value; false when it could not be (lastError() says why).
    bool setInt(std::string_view key, int32_t value);
    bool setString(std::string_view key, std::string_view value);

    /// Runs `writes` as one transaction: all of its writes land or none does
    /// (a process killed half-way leaves the store as it was). False when a
    /// write or the commit failed. Transactions inside one join it.
    bool transaction(const std::function<void()>& writes);

    /// Why the last failed write failed; None until one fails.
    WriteError lastError() const { return lastError_; }
    /// The keys whose last write failed: what the store is behind the game by.
    const std::set<std::string, std::less<>>& unsavedKeys() const { return unsaved_; }
    /// Where the store lives, for messages; empty for one in memory.
    virtual std::string location() const { return {}; }
    /// Makes every write durable; a no-op where writes already are.
    virtual void flush() {}
    /// Why no write of this run can land (a store kept in memory because the
    /// disk was full at start, say); None for a store that can save.
    virtual WriteError unsavable() const { return WriteError::None; }

protected:
    virtual WriteError writeInt(std::string_view key, int32_t value) = 0;
    virtual WriteError writeString(std::string_view key, std::string_view value) = 0;
    virtual WriteError begin() { return WriteError::None; }
    virtual WriteError commit() { return WriteError::None; }
    virtual void rollback() {}

private:
    bool note(std::string_view key, WriteError error);

    WriteError lastError_ = WriteError::None;
    std::set<std::string, std::less<>> unsaved_;
    // The open transaction: its depth, its first failure and the keys it wrote.
    int depth_ = 0;
    WriteError batchError_ = WriteError::None;
    std::vector<std::string> batchKeys_;
};

/// The store of the run (an in-memory one until the application installs another).
PrefStore& prefs();
/// Installs the store of the run; returns the previous one.
std::unique_ptr<PrefStore> installPrefs(std::unique_ptr<PrefStore> store);

}  // namespace engine
