#pragma once
// Level setup: from the director's choices, shows the chosen bus with its
// upgrades at the mode's start point, the mode's end point and the level's
// objects group; marks the run as coming from a level, switches the music
// and hides the menu banners.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

/// One level of a mode: its objects group (stops, bays, markers).
struct Levels {
    engine::Ref<engine::Object> CityLevel;
};

/// One game mode: its levels, start pose, end point and the end point's object.
struct Modes {
    std::vector<Levels> GameLevels;
    engine::Ref<engine::Object> StartPos;
    engine::Ref<engine::Object> LastPos;
    engine::Ref<engine::Object> Collider;
};

class GamePlayHandler : public engine::Behaviour {
public:
    static inline engine::Instance<GamePlayHandler> instance;

    std::vector<Modes> GameModes;  // index = mode: 0 Highway, 1 City
    engine::Ref<engine::Object> GearToggle, Gears;
    engine::Ref<engine::Object> PlayerCam;
    engine::Ref<engine::Object> PatrolSlider;
    engine::Ref<engine::Object> Minicam;
    engine::Ref<engine::Object> BusStatHandler;
    engine::Ref<engine::Object> RespawnPositions;
    engine::Ref<engine::Object> ItsSpawner;
    std::vector<engine::Ref<engine::Object>> Buses;  // index = bus number
    std::vector<engine::Ref<engine::Object>> Rims0, Rims1, Rims2, Rims3;  // rim holders per bus
    std::vector<engine::MaterialRef> busM;  // body material per bus
    std::vector<engine::Color> colors;      // [0..3] own colours, [4..6] paints 1..3

    void ActivePlayer();
    void RimsShow();
    void Paint();

    /// The level number kept inside the current mode's table.
    static int clampLevel(int level, const Modes& mode);

    void awake() override;
    void start() override;
};

}  // namespace game
