#pragma once
// The progress keeper: restores the six progress fields of the record before
// the splash screen's first frame and writes the whole record on request and
// on quit. Run-wide.
//
// A save that fails is never reported as saved: the game plays on with the
// record in memory, the player is told once (the run-wide notice), and the
// next save tries again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/store/pref_store.h"
#include "engine/ui/text.h"
#include "game/core/game_data.h"

namespace game {

/// An integer key written in the same transaction as the record.
struct IntWrite {
    std::string key;
    int32_t value = 0;
};

class PersistentDataManager : public engine::Behaviour {
public:
    static inline engine::Instance<PersistentDataManager> instance;
    static constexpr double kNoticeSeconds = 6.0;  // unscaled: a paused game still hides it

    GameData* gameData = nullptr;
    // The run-wide notice shown when saving fails, and its label.
    engine::Ref<engine::Object> SaveNotice;
    engine::Ref<engine::Text> SaveNoticeText;

    /// At creation: a second keeper destroys its own object; the first
    /// registers and survives scene changes.
    void GetInstance();
    /// Restores LevelCompleted, TotalScores, PlayerName, SetPlayerName, Cash
    /// and BusesUnlocked from "GameData"; an unreadable text changes nothing
    /// and is kept under "GameData.damaged".
    void LoadData();
    /// Writes all 44 fields to "GameData" and logs the stored text.
    void SaveData();
    /// SaveData with integer keys in the same transaction: all land or none.
    /// While saving fails they wait, and later saves write each of them the
    /// store still holds no value for.
    void SaveDataWith(const std::vector<IntWrite>& alongside);
    /// True while `key` waits in a failed save for a later one.
    bool IsPending(std::string_view key) const;
    bool LastSaveFailed() const { return lastSaveFailed_; }

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

private:
    void tellPlayer(engine::WriteError error);

    bool loaded_ = false;
    bool lastSaveFailed_ = false;
    bool told_ = false;  // once per spell of failed saves
    double noticeShownAt_ = -1.0;
    std::vector<IntWrite> pending_;
};

/// The notice's text for a failed save: "Progress cannot be saved: the disk is full", ...
engine::lang::Message saveFailedNotice(engine::WriteError error);

/// The save step on its own: `alongside`, then the record to "GameData", in
/// one transaction. When it landed, the key is read back and logged
/// ("GameData Saved In PrefStore: " + text, a very long text shortened);
/// otherwise nothing is logged as saved. None when saved, else why not.
engine::WriteError storeGameData(const GameData& data, const std::vector<IntWrite>& alongside = {});

/// The load step on its own: the six progress fields from the stored text
/// into `data`. False (and `data` untouched) when nothing or something
/// unreadable is stored.
bool restoreProgress(GameData& data);

}  // namespace game
