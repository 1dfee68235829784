#pragma once
// A preference store that lives in memory, for unit tests. Tests derive from
// it to make writes fail.
#include <map>
#include <optional>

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

}  // namespace engine
