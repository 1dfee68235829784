#include "game/core/game_manager.h"

#include "engine/core/world.h"
#include "game/core/shared_record.h"

namespace game {

// Placeholder bodies until the game core lands.
void GameManager::awake() {
    if (!Gdata) Gdata = &sharedGameData();
    instance.claimRunWide(*this);
}

void GameManager::ChangeScene(const std::string& SceneName) { world().loadScene(SceneName); }

void GameManager::WinLevel(int) {}

void GameManager::onApplicationFocus(bool) {}

}  // namespace game
