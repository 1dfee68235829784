#pragma once
// The loading screen: announces itself (the ad manager shows the large
// banner), waits two seconds, then loads
// the level scene in the background.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/core/game_data.h"

namespace game {

class LoadingHandler : public engine::Behaviour {
public:
    static constexpr float kDelay = 2.f;

    GameData* Gdata = nullptr;
    /// Optional: a bar filled while the screen waits and loads.
    engine::Ref<engine::Image> ProgressBar;

    /// Waits `timedelay` seconds, starts the background load of `name` and
    /// checks it each frame until the world has switched.
    engine::Routine LoadScene(std::string name, float timedelay);

    void start() override;
};

}  // namespace game
