#include "game/level/respawn_location.h"

#include "engine/physics/collider.h"
#include "game/level_ui/ui_manager.h"

namespace game {

void RespawnLocation::onTriggerEnter(engine::Collider& other) {
    if (other.tag() == "Respawn" && UIManager::instance) UIManager::instance->Pos = other.object().position();
}

}  // namespace game
