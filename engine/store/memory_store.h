#pragma once
// A preference store that lives in memory, for unit tests (they derive from
// it to make writes fail) and for a run that cannot save.
#include <map>
#include <optional>
#include <string>

#include "engine/store/pref_store.h"

namespace engine {

class MemoryStore : public PrefStore {
public:
    int32_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;

protected:
    WriteError writeInt(std::string_view key, int32_t value) override;
    WriteError writeString(std::string_view key, std::string_view value) override;
    WriteError begin() override;
    WriteError commit() override;
    void rollback() override;

private:
    struct Values {
        std::map<std::string, int32_t, std::less<>> ints;
        std::map<std::string, std::string, std::less<>> texts;
    };
    Values values_;
    std::optional<Values> beforeBatch_;
};

/// The store of a run whose save file could not be made (a full disk at
/// start): the game plays on from memory, and every write says that it did
/// not reach the disk, so the player is told and the run ends with an error.
class UnsavedStore : public MemoryStore {
public:
    UnsavedStore(WriteError why, std::string place) : why_(why), place_(std::move(place)) {}
    std::string location() const override { return place_; }
    WriteError unsavable() const override { return why_; }

protected:
    WriteError writeInt(std::string_view key, int32_t value) override;
    WriteError writeString(std::string_view key, std::string_view value) override;
    WriteError begin() override;
    WriteError commit() override;
    void rollback() override;

private:
    WriteError why_;
    std::string place_;
    bool inBatch_ = false;
};

}  // namespace engine
