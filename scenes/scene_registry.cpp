#include "scenes/scene_registry.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "scenes/menus/menu_scenes.h"

namespace scenes {

void registerAll(engine::World& world, const LaunchOptions&) {
    // Until the game's scenes exist, the splash scene is empty.
    world.registerScene("Splash", [](engine::World&) {});
    menus::registerMenuScenes(world);
}

bool start(engine::World& world, const LaunchOptions& options) {
    if (options.startScene.empty()) {
        world.loadStartScene();
        return true;
    }
    if (!world.hasScene(options.startScene)) {
        engine::log::error("unknown scene \"" + options.startScene + "\"");
        return false;
    }
    world.loadScene(options.startScene);
    return true;
}

}  // namespace scenes
