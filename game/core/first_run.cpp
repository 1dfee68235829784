#include "game/core/first_run.h"

#include "engine/store/pref_store.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"

namespace game {

void setVariables() {
    auto& store = engine::prefs();
    constexpr int speeds[keys::kBusCount] = {45, 52, 60, 75};
    for (int bus = 0; bus < keys::kBusCount; ++bus) store.setInt(keys::busSpeedKey(bus), speeds[bus]);
    for (int bus = 0; bus < keys::kBusCount; ++bus) store.setInt(keys::busBrakeKey(bus), 500);
    store.setInt(keys::AvgHappiness, 100);
    store.setInt(keys::busesOwnKey(0), 1);
}

bool isFirstRun() { return engine::prefs().getInt(keys::SavedFirstRun) == 0; }

void runFirstRun(GameData& data) {
    data.Cash += 200;
    data.BusesUnlocked = 1;
    setVariables();
    engine::prefs().setInt(keys::SavedFirstRun, 1);
    // Saved now: with the flag already stored, a run killed before the next
    // save would otherwise lose the starting cash for good.
    if (PersistentDataManager::instance && PersistentDataManager::instance->gameData == &data) {
        PersistentDataManager::instance->SaveData();
    } else {
        storeGameData(data);
    }
}

}  // namespace game
