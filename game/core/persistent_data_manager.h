#pragma once
// The progress keeper: restores the six progress fields of the record before
// the splash screen's first frame and writes the whole record on request and
// on quit. Run-wide.
#include "engine/core/instance.h"
#include "game/core/game_data.h"

namespace game {

class PersistentDataManager : public engine::Behaviour {
public:
    static inline engine::Instance<PersistentDataManager> instance;

    GameData* gameData = nullptr;

    /// At creation: a second keeper destroys its own object; the first
    /// registers and survives scene changes.
    void GetInstance();
    /// Restores LevelCompleted, TotalScores, PlayerName, SetPlayerName, Cash
    /// and BusesUnlocked from "GameData"; a damaged text changes nothing.
    void LoadData();
    /// Writes all 44 fields to "GameData" and logs the stored text.
    void SaveData();

    void awake() override;
    void start() override;
    void onApplicationQuit() override;

private:
    bool loaded_ = false;
};

/// The save step on its own: the record to "GameData", read back and logged
/// ("GameData Saved In PrefStore: " + text).
void storeGameData(const GameData& data);

/// The load step on its own: the six progress fields from the stored text
/// into `data`. False (and `data` untouched) when nothing or something
/// damaged is stored.
bool restoreProgress(GameData& data);

}  // namespace game
