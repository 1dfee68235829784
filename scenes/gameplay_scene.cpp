// "GamePlay": a placeholder until level play lands (title and a way back).
#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

namespace scenes {

void buildGamePlay(engine::World& world) {
    if (game::GameManager::instance) game::GameManager::instance->FromGamePlay = true;
    engine::Object& root = ui::canvas(world, "GamePlayCanvas");
    ui::backdrop(root);
    ui::text(root, "Title", "GAMEPLAY", {0.f, 250.f}, {900.f, 100.f}, 72, ui::kBusYellow, true);
    ui::button(root, "MenuButton", "MAIN MENU", {0.f, 0.f}, {320.f, 90.f}, [] {
        if (game::GameManager::instance) game::GameManager::instance->ChangeScene(game::sceneNames::MainMenu);
    });
}

}  // namespace scenes
