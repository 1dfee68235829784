/*
 * Checks the replacement on each update; with none set, the object stays shown.
 */
#include "engine/tween/stand_in.h"

#include "engine/core/object.h"

namespace engine {

void StandIn::update() {
    if (replacedBy && replacedBy->activeInHierarchy()) object().setActive(false);
}

}  // namespace engine
