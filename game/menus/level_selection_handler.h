#pragma once
// "LevelSelection": the city levels. Won levels carry a check mark, the next
// one is open, later ones stay locked. A level leads on to bus selection.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/core/game_data.h"

namespace game {

class LevelSelectionHandler : public engine::Behaviour {
public:
    static inline engine::Instance<LevelSelectionHandler> instance;

    std::vector<engine::Ref<engine::Button>> levelButtons;  // index i for level i; locked in the scene
    std::vector<engine::Ref<engine::Image>> levelImages;    // where the check mark goes
    /// The lock drawn on each button while its level is locked (hidden once open).
    std::vector<engine::Ref<engine::Object>> levelLocks;
    engine::SpriteRef Check;
    GameData* Gdata = nullptr;

    /// Opens levels 0..LevelCompleted and marks those below it.
    void unlockLevels();
    void CityLevels(int Levels);
    void HighwayLevels(int Levels);
    void Back();

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
