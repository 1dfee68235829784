#pragma once
// The game director: the choices that travel between scenes, scene changes,
// city progress on a win, and the reaction to focus changes. Run-wide.
#include <cstdint>
#include <string>

#include "engine/core/instance.h"
#include "game/core/game_data.h"

namespace game {

class GameManager : public engine::Behaviour {
public:
    static inline engine::Instance<GameManager> instance;

    int32_t GameMode = 0;       // 0 Highway, 1 City
    int32_t HighwayLevels = 0;  // set by the level selection; nothing reads it
    int32_t CityLevels = 0;     // city level to play, from 0; also picks the Highway level group
    int32_t BusSelected = 0;    // bus in view or in play, 0 to 3
    bool FromGamePlay = false;
    GameData* Gdata = nullptr;

    void ChangeScene(const std::string& SceneName);
    void WinLevel(int i);

    void awake() override;
    void onApplicationFocus(bool focus) override;
};

}  // namespace game
