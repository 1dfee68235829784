#include "engine/store/pref_store.h"

#include "engine/lang/lang.h"

namespace engine {

// Marked: the notices on screen name the reason in the player's language.
const char* describe(WriteError error) {
    using lang::N_;
    switch (error) {
        case WriteError::None: return N_("saved");
        case WriteError::DiskFull: return N_("the disk is full");
        case WriteError::ReadOnly: return N_("the save file is read-only");
        case WriteError::Damaged: return N_("the save file is damaged");
        case WriteError::Busy: return N_("the save file is in use by another program");
        case WriteError::Removed: return N_("the save folder was removed");
        case WriteError::Failed: break;
    }
    return N_("the save file cannot be written");
}

bool PrefStore::note(std::string_view key, WriteError error) {
    if (depth_ > 0) {
        batchKeys_.emplace_back(key);
        if (error != WriteError::None && batchError_ == WriteError::None) batchError_ = error;
        return error == WriteError::None;
    }
    if (error == WriteError::None) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        return true;
    }
    lastError_ = error;
    unsaved_.emplace(key);
    return false;
}

bool PrefStore::setInt(std::string_view key, int32_t value) {
    // After a failure inside a transaction the rest is rolled back anyway.
    if (depth_ > 0 && batchError_ != WriteError::None) return note(key, batchError_);
    return note(key, writeInt(key, value));
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
    if (depth_ > 0 && batchError_ != WriteError::None) return note(key, batchError_);
    return note(key, writeString(key, value));
}

bool PrefStore::transaction(const std::function<void()>& writes) {
    if (depth_ > 0) {
        writes();
        return batchError_ == WriteError::None;
    }
    WriteError error = WriteError::None;
    std::vector<std::string> keys;
    // A store found damaged moves itself aside and starts afresh: the
    // transaction then gets one more go on the fresh store.
    for (int attempt = 0; attempt < 2; ++attempt) {
        depth_ = 1;
        batchError_ = begin();
        batchKeys_.clear();
        // The writes run even when the transaction could not begin: they are
        // skipped, but each key is then counted as unsaved.
        writes();
        if (batchError_ == WriteError::None) batchError_ = commit();
        if (batchError_ != WriteError::None) rollback();
        error = batchError_;
        keys = std::move(batchKeys_);
        depth_ = 0;
        batchError_ = WriteError::None;
        batchKeys_.clear();
        if (error != WriteError::Damaged) break;
    }
    for (const std::string& key : keys) note(key, error);
    return error == WriteError::None;
}

}  // namespace engine
