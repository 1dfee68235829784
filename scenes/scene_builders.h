#pragma once
// One builder per scene, each in its own file.
#include "scenes/scene_registry.h"

namespace engine {
class World;
}

namespace scenes {

void buildSplash(engine::World& world, const LaunchOptions& options);
void buildLoading(engine::World& world);
/// The loading screen's picture alone (no handler, no timers); its bar's fill.
engine::Image& buildLoadingLook(engine::World& world);

}  // namespace scenes
