#include "game/core/persistent_data_manager.h"

#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"

namespace game {

void storeGameData(const GameData& data) {
    auto& store = engine::prefs();
    store.setString(keys::GameData, data.toText());
    engine::log::info("GameData Saved In PrefStore: " + store.getString(keys::GameData));
}

bool restoreProgress(GameData& data) {
    const ParsedGameData parsed = parseGameData(engine::prefs().getString(keys::GameData));
    if (!parsed.error.empty()) {
        // The stored text stays as it is until the next save replaces it.
        engine::log::warning(parsed.error + "; the progress keeps its current values");
        return false;
    }
    if (!parsed.record) {
        engine::log::info("Game is played first time. No GameData found.");
        return false;
    }
    engine::log::info("GameData Loaded From PrefStore");
    const GameData& stored = *parsed.record;
    data.LevelCompleted = stored.LevelCompleted;
    data.TotalScores = stored.TotalScores;
    data.PlayerName = stored.PlayerName;
    data.SetPlayerName = stored.SetPlayerName;
    data.Cash = stored.Cash;
    data.BusesUnlocked = stored.BusesUnlocked;
    return true;
}

void PersistentDataManager::awake() { GetInstance(); }

void PersistentDataManager::start() {
    if (instance == this) LoadData();
}

void PersistentDataManager::onApplicationQuit() {
    if (instance == this) SaveData();
}

void PersistentDataManager::GetInstance() {
    if (!gameData) gameData = &sharedGameData();
    instance.claimRunWide(*this);
}

void PersistentDataManager::LoadData() {
    if (loaded_ || !gameData) return;
    loaded_ = true;
    restoreProgress(*gameData);
}

void PersistentDataManager::SaveData() {
    if (gameData) storeGameData(*gameData);
}

}  // namespace game
