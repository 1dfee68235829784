// "LevelSelection": a placeholder until the level selection lands (a button
// per open city level and a back button).
#include <algorithm>

#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

namespace scenes {

// Draws a screen with one numbered button per open city level, from one to ten of them, plus a way
// back to the main menu. A press stores the zero-based level in the game manager and then asks for
// the bus selection scene; without a manager it does nothing.
void buildLevelSelection(engine::World& world) {
    engine::Object& root = ui::canvas(world, "LevelSelectionCanvas");
    ui::backdrop(root);
    ui::text(root, "Title", "SELECT LEVEL", {0.f, 250.f}, {900.f, 100.f}, 72, ui::kBusYellow, true);
    const int open = std::clamp(game::sharedGameData().LevelCompleted, 0, 9);
    for (int level = 0; level <= open; ++level) {
        // Five to a row: level 6, captioned 7, is in column 1 of row 1, so it lands at x -240, y
        // -30.
        const float x = -480.f + 240.f * float(level % 5);
        const float y = 100.f - 130.f * float(level / 5);
        ui::button(root, "Level" + std::to_string(level + 1), std::to_string(level + 1), {x, y}, {160.f, 100.f},
                   [level] {
                       if (!game::GameManager::instance) return;
                       game::GameManager::instance->CityLevels = level;
                       game::GameManager::instance->ChangeScene(game::sceneNames::BusSelection);
                   });
    }
    ui::button(root, "BackButton", "BACK", {-520.f, 300.f}, {180.f, 70.f}, [] {
        if (game::GameManager::instance) game::GameManager::instance->ChangeScene(game::sceneNames::MainMenu);
    });
}

}  // namespace scenes
