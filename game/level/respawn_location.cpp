/*
 * Reports the checkpoint's own position rather than the bus's; without a LevelOutcomes listener
 * the pass is ignored.
 */
#include "game/level/respawn_location.h"

#include "engine/physics/collider.h"
#include "game/level/level_outcomes.h"

namespace game {

void RespawnLocation::onTriggerEnter(engine::Collider& other) {
    if (other.tag() == "Respawn" && LevelOutcomes::instance) {
        LevelOutcomes::instance->respawnPointPassed(other.object().position());
    }
}

}  // namespace game
