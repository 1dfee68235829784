#pragma once
// The still scenery of the two maps: ground, roads with their markings,
// pavements, buildings, trees, and the painted bays, shelters and pumps
// that stay whatever the level.
#include "scenes/gameplay/level_layout.h"

namespace engine {
class World;
}

namespace scenes {

void buildHighwayScenery(engine::World& world, const MapLayout& map);
void buildCityScenery(engine::World& world, const MapLayout& map);

}  // namespace scenes
