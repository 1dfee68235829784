#pragma once
// The paint of a bay the bus parks in: a bright outline wide enough to show
// round the bus, from the chase view and on the mini map, and a stop line
// across its front end where the nose belongs.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "scenes/gameplay/level_layout.h"

namespace engine {
class World;
}

namespace scenes {

void bayMarks(engine::World& world, engine::Object* parent, const Site& bay, engine::Color color);

}  // namespace scenes
