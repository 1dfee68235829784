// "BusSelection": a placeholder until the bus showroom lands (play and back).
#include "engine/core/world.h"
#include "game/core/game_manager.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

namespace scenes {

void buildBusSelection(engine::World& world) {
    engine::Object& root = ui::canvas(world, "BusSelectionCanvas");
    ui::backdrop(root);
    ui::text(root, "Title", "SELECT BUS", {0.f, 250.f}, {900.f, 100.f}, 72, ui::kBusYellow, true);
    ui::image(root, "Bus", {0.f, 40.f}, {420.f, 170.f}, ui::kBusYellow, "bus");
    // The handler captures nothing and looks the manager up when pressed, so the screen can be
    // built before a GameManager exists; without one, a press does nothing.
    ui::button(root, "PlayButton", "PLAY", {0.f, -120.f}, {300.f, 90.f}, [] {
        if (game::GameManager::instance) game::GameManager::instance->ChangeScene(game::sceneNames::Loading);
    });
    ui::button(root, "BackButton", "BACK", {-520.f, 300.f}, {180.f, 70.f}, [] {
        auto& director = game::GameManager::instance;
        if (!director) return;
        // GameMode is read at the press, not when the screen is built: 1 leads back to the level
        // selection, any other value to the main menu.
        director->ChangeScene(director->GameMode == 1 ? game::sceneNames::LevelSelection : game::sceneNames::MainMenu);
    });
}

}  // namespace scenes
