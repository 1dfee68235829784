#include "game/core/first_run.h"

#include "engine/core/saturating.h"
#include "engine/store/pref_store.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"

namespace game {
namespace {
// The first-run defaults in the order they are written.
std::vector<IntWrite> defaults() {
    std::vector<IntWrite> out;
    constexpr int speeds[keys::kBusCount] = {45, 52, 60, 75};
    for (int bus = 0; bus < keys::kBusCount; ++bus) out.push_back({keys::busSpeedKey(bus), speeds[bus]});
    for (int bus = 0; bus < keys::kBusCount; ++bus) out.push_back({keys::busBrakeKey(bus), 500});
    out.push_back({keys::AvgHappiness, 100});
    out.push_back({keys::busesOwnKey(0), 1});
    return out;
}
}  // namespace

void setVariables() {
    auto& store = engine::prefs();
    for (const IntWrite& w : defaults()) store.setInt(w.key, w.value);
}

bool isFirstRun() {
    // A first run whose save failed waits in the keeper: it is done for this run.
    if (PersistentDataManager::instance && PersistentDataManager::instance->IsPending(keys::SavedFirstRun)) {
        return false;
    }
    return engine::prefs().getInt(keys::SavedFirstRun) == 0;
}

void runFirstRun(GameData& data) {
    data.Cash = engine::saturatingAdd(data.Cash, 200);
    data.BusesUnlocked = 1;
    // The defaults, the record and the flag land together or not at all: a
    // run killed half-way finds a fresh store, never a flag without the cash.
    std::vector<IntWrite> writes = defaults();
    writes.push_back({keys::SavedFirstRun, 1});
    if (PersistentDataManager::instance && PersistentDataManager::instance->gameData == &data) {
        PersistentDataManager::instance->SaveDataWith(writes);
    } else {
        storeGameData(data, writes);
    }
}

}  // namespace game
