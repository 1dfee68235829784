/*
 * Picks which copy of the progress record the garage code works on and how it is saved. The choice
 * is made afresh on each call, from whichever managers exist at that moment.
 */
#include "game/garage/garage_record.h"

#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/shared_record.h"

namespace game {

GameData& garageRecord() {
    if (GameManager::instance && GameManager::instance->Gdata) return *GameManager::instance->Gdata;
    return sharedGameData();
}

void saveProgress() {
    if (PersistentDataManager::instance && PersistentDataManager::instance->gameData) {
        PersistentDataManager::instance->SaveData();
    } else {
        storeGameData(garageRecord());
    }
}

// Returns a reference so that callers can assign the selection too. The static fallback starts at
// 0 and keeps its value between calls.
int& busInView() {
    static int withoutDirector = 0;
    return GameManager::instance ? GameManager::instance->BusSelected : withoutDirector;
}

}  // namespace game
