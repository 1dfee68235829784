#pragma once
// The run-wide objects of the splash scene: the director, the progress keeper,
// the ad manager and the shared clip set, all wired to the one record.
#include "scenes/scene_registry.h"

namespace engine {
class World;
}

namespace scenes {

/// Creates them unless a live director already exists (a second splash).
void createRunWide(engine::World& world, const LaunchOptions& options);

}  // namespace scenes
