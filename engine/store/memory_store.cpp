/*
 * Keeps preferences in two maps, one for numbers and one for texts, and holds the run's current
 * store. Writes come through PrefStore, whose transaction() calls begin, then the writes, then
 * commit or rollback. MemoryStore undoes a batch from a full copy of both maps; UnsavedStore keeps
 * the values and fails at commit.
 */
#include "engine/store/memory_store.h"

namespace engine {

int32_t MemoryStore::getInt(std::string_view key) const {
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? 0 : it->second;
}

WriteError MemoryStore::writeInt(std::string_view key, int32_t value) {
    // A key sits in one map at a time; otherwise getString would still return the old text.
    values_.texts.erase(std::string(key));
    values_.ints[std::string(key)] = value;
    return WriteError::None;
}

std::string MemoryStore::getString(std::string_view key) const {
    auto it = values_.texts.find(key);
    return it == values_.texts.end() ? std::string{} : it->second;
}

WriteError MemoryStore::writeString(std::string_view key, std::string_view value) {
    values_.ints.erase(std::string(key));
    values_.texts[std::string(key)] = std::string(value);
    return WriteError::None;
}

bool MemoryStore::hasKey(std::string_view key) const {
    return values_.ints.count(key) || values_.texts.count(key);
}

WriteError MemoryStore::begin() {
    beforeBatch_ = values_;
    return WriteError::None;
}

WriteError MemoryStore::commit() {
    beforeBatch_.reset();
    return WriteError::None;
}

void MemoryStore::rollback() {
    if (beforeBatch_) values_ = std::move(*beforeBatch_);
    beforeBatch_.reset();
}

namespace {
std::unique_ptr<PrefStore>& current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryStore>();
    return store;
}
}  // namespace

PrefStore& prefs() { return *current(); }

std::unique_ptr<PrefStore> installPrefs(std::unique_ptr<PrefStore> store) {
    auto previous = std::move(current());
    // A null store is replaced by an empty memory store, so prefs() can dereference it.
    current() = store ? std::move(store) : std::make_unique<MemoryStore>();
    return previous;
}

// The values land in memory, so the run plays on; the write still fails.
WriteError UnsavedStore::writeInt(std::string_view key, int32_t value) {
    MemoryStore::writeInt(key, value);
    // Inside a batch the failure waits for commit: an error here would make setInt and setString
    // skip the remaining writes, losing them from memory too.
    return inBatch_ ? WriteError::None : why_;
}

WriteError UnsavedStore::writeString(std::string_view key, std::string_view value) {
    MemoryStore::writeString(key, value);
    return inBatch_ ? WriteError::None : why_;
}

WriteError UnsavedStore::begin() {
    inBatch_ = true;
    return WriteError::None;
}

WriteError UnsavedStore::commit() {
    inBatch_ = false;
    // The error makes transaction() count each key of the batch as unsaved.
    return why_;
}

// Nothing is undone: memory is all this run has.
void UnsavedStore::rollback() { inBatch_ = false; }

}  // namespace engine
