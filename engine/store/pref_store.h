#pragma once
// The preference store: 32-bit signed integers and texts by key. A key never
// written reads as 0 or as the empty text. Every write is committed before
// the call returns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    /// Makes every write durable; a no-op where writes already are.
    virtual void flush() {}
};

/// The store of the run (an in-memory one until the application installs another).
PrefStore& prefs();
/// Installs the store of the run; returns the previous one.
std::unique_ptr<PrefStore> installPrefs(std::unique_ptr<PrefStore> store);

}  // namespace engine
