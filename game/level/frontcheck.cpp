/*
 * Follows "Front" layer colliders in and out of the volume; with back unset, both handlers do
 * nothing.
 */
#include "game/level/frontcheck.h"

#include "engine/physics/collider.h"

namespace game {

void Frontcheck::onTriggerEnter(engine::Collider& other) {
    if (other.layer() == "Front" && back) back->setActive(true);
}

void Frontcheck::onTriggerExit(engine::Collider& other) {
    if (other.layer() == "Front" && back) back->setActive(false);
}

}  // namespace game
