#include "scenes/scene_registry.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/monetization_manager.h"
#include "game/core/first_run.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "scenes/menus/menu_scenes.h"
#include "scenes/run_wide.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/scene_builders.h"

namespace scenes {

void registerAll(engine::World& world, const LaunchOptions& options) {
    // The splash scene first: it is the start scene; its name is never used.
    world.registerScene("Splash", [options](engine::World& w) { buildSplash(w, options); });
    world.registerScene(game::sceneNames::MainMenu, [](engine::World& w) {
        // The rate-us link is a deployment setting, shipped with the ad settings.
        menus::MainMenuSettings settings;
        if (auto* ads = game::MonetizationManager::instance.get()) settings.rateUsLink = ads->rateUsUrl();
        menus::buildMainMenuScene(w, settings);
    });
    world.registerScene(game::sceneNames::LevelSelection, menus::buildLevelSelectionScene);
    world.registerScene(game::sceneNames::BusSelection, menus::buildBusSelectionScene);
    world.registerScene(game::sceneNames::Loading, buildLoading);
    world.registerScene(game::sceneNames::GamePlay, buildGamePlayScene);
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
    // As the splash scene would, without its timers; then the choices.
    createRunWide(world, options);
    // The progress is restored before the named scene is built (its first-run
    // check and its screens read it); the keeper's own start then does nothing.
    if (game::PersistentDataManager::instance) game::PersistentDataManager::instance->LoadData();
    // Started past the main menu on a fresh store: the buses still need their
    // stored speeds and brakes to drive (the menu completes the first run later).
    if (options.startScene != game::sceneNames::MainMenu && game::isFirstRun()) game::setVariables();
    if (game::GameManager* director = game::GameManager::instance.get()) {
        director->GameMode = options.mode;
        director->CityLevels = options.level;
        director->BusSelected = options.bus;
    }
    // A level takes a while to build: the window shows the loading picture
    // first (gone with the switch to the level, as the loading scene is).
    if (options.startScene == game::sceneNames::GamePlay && options.showFrame) {
        buildLoadingLook(world);
        options.showFrame();
    }
    world.loadScene(options.startScene);
    return true;
}

}  // namespace scenes
