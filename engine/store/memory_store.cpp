#include "engine/store/memory_store.h"

namespace engine {

int32_t MemoryStore::getInt(std::string_view key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

void MemoryStore::setInt(std::string_view key, int32_t value) {
    texts_.erase(std::string(key));
    ints_[std::string(key)] = value;
}

std::string MemoryStore::getString(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string{} : it->second;
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    ints_.erase(std::string(key));
    texts_[std::string(key)] = std::string(value);
}

bool MemoryStore::hasKey(std::string_view key) const { return ints_.count(key) || texts_.count(key); }

namespace {
std::unique_ptr<PrefStore>& current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryStore>();
    return store;
}
}  // namespace

PrefStore& prefs() { return *current(); }

std::unique_ptr<PrefStore> installPrefs(std::unique_ptr<PrefStore> store) {
    auto previous = std::move(current());
    current() = store ? std::move(store) : std::make_unique<MemoryStore>();
    return previous;
}

}  // namespace engine
