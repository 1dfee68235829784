#pragma once
// A store in memory whose writes fail on demand, as they do on a full disk or
// with a read-only save file. `failAfter` lets that many writes land first.
#include "engine/store/memory_store.h"

class FailingStore : public engine::MemoryStore {
public:
    engine::WriteError failWith = engine::WriteError::None;
    int failAfter = 0;

    std::string location() const override { return "/data/terminus/prefs.sqlite"; }

protected:
    engine::WriteError writeInt(std::string_view key, int32_t value) override {
        if (failing()) return failWith;
        return MemoryStore::writeInt(key, value);
    }
    engine::WriteError writeString(std::string_view key, std::string_view value) override {
        if (failing()) return failWith;
        return MemoryStore::writeString(key, value);
    }

private:
    bool failing() { return failWith != engine::WriteError::None && failAfter-- <= 0; }
};
