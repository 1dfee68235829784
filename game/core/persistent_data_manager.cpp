#include "game/core/persistent_data_manager.h"

#include "engine/store/pref_store.h"
#include "game/core/shared_record.h"

namespace game {

// Placeholder bodies until the game core lands.
void PersistentDataManager::awake() { GetInstance(); }
void PersistentDataManager::start() { LoadData(); }
void PersistentDataManager::onApplicationQuit() { SaveData(); }

void PersistentDataManager::GetInstance() {
    if (!gameData) gameData = &sharedGameData();
    instance.claimRunWide(*this);
}

void PersistentDataManager::LoadData() {}

void PersistentDataManager::SaveData() {
    if (gameData) engine::prefs().setString("GameData", gameData->toText());
}

}  // namespace game
