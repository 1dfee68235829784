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

    void GetInstance();
    void LoadData();
    void SaveData();

    void awake() override;
    void start() override;
    void onApplicationQuit() override;
};

}  // namespace game
