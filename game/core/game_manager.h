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

    /// Replaces the current scene (at the end of the frame when called inside one).
    void ChangeScene(const std::string& SceneName);
    /// City level i won: "LevelReached" and LevelCompleted become i + 1 and
    /// the record is saved, only when that raises the progress.
    void WinLevel(int i);

    void awake() override;
    /// Lost: time scale 0.0001; gained: 1. Then announced (the sound player pauses or resumes).
    void onApplicationFocus(bool focus) override;
};

/// Scene names of the build.
namespace sceneNames {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelection = "LevelSelection";
inline constexpr const char* BusSelection = "BusSelection";
inline constexpr const char* Loading = "Loading";
inline constexpr const char* GamePlay = "GamePlay";
}  // namespace sceneNames

}  // namespace game
