#pragma once
// One builder per scene, each in its own file.
#include "scenes/scene_registry.h"

namespace engine {
class World;
}

namespace scenes {

void buildSplash(engine::World& world, const LaunchOptions& options);
void buildMainMenu(engine::World& world);
void buildLevelSelection(engine::World& world);
void buildBusSelection(engine::World& world);
void buildLoading(engine::World& world);
void buildGamePlay(engine::World& world);

}  // namespace scenes
