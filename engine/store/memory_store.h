#pragma once
// A preference store that lives in memory, for unit tests.
#include <map>

#include "engine/store/pref_store.h"

namespace engine {

class MemoryStore : public PrefStore {
public:
    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;

private:
    std::map<std::string, int32_t, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
