/*
 * Scales each step by deltaTime, so the walking pace does not depend on frame rate; a "Finish"
 * volume deactivates the whole object.
 */
#include "game/level/crowd_walk.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

void CrowdWalk::update() {
    engine::Object& self = object();
    self.setPosition(self.position() + self.forward() * world().time().deltaTime);
}

void CrowdWalk::onTriggerEnter(engine::Collider& other) {
    if (other.tag() == "Finish") object().setActive(false);
}

}  // namespace game
