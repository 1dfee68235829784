/*
 * Ties each menu scene's name to its builder, so the world can build it by name.
 */
#include "scenes/menus/menu_scenes.h"

#include "engine/core/world.h"
#include "game/core/game_manager.h"

namespace scenes::menus {

void registerMenuScenes(engine::World& world) {
    // Wrapped in a lambda because a function pointer would lose the default settings argument.
    world.registerScene(game::sceneNames::MainMenu, [](engine::World& w) { buildMainMenuScene(w); });
    world.registerScene(game::sceneNames::BusSelection, buildBusSelectionScene);
    world.registerScene(game::sceneNames::LevelSelection, buildLevelSelectionScene);
}

}  // namespace scenes::menus
