#pragma once
// One builder per scene, each in its own file.
#include "scenes/scene_registry.h"

namespace engine {
class World;
}

namespace scenes {

void buildSplash(engine::World& world, const LaunchOptions& options);
void buildLoading(engine::World& world);

}  // namespace scenes
