/*
 * Shows progress through the city levels and passes the chosen level on. On start the completed
 * count from the game record opens and marks the buttons; a tap then stores the level in the
 * GameManager and changes to bus selection, while Back returns to the main menu.
 */
#include "game/menus/level_selection_handler.h"

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/garage/garage_record.h"
#include "game/sound/audio_clips_source.h"

namespace game {

void LevelSelectionHandler::awake() {
    instance.claim(*this);
    // Esc or the controller's B goes back.
    engine::input(world()).listen(engine::InputLayer::Panels, *this, [this](engine::InputEvents& in) {
        if (in.take(engine::Action::Back)) Back();
    });
    // Done in awake because start reads the record; one assigned beforehand is kept.
    if (!Gdata) Gdata = &garageRecord();
}

void LevelSelectionHandler::start() {
    unlockLevels();
    if (MonetizationManager::instance) {
        MonetizationManager::instance->HideBigBanner();
        // Every visit, also when coming back from bus selection.
        MonetizationManager::instance->ShowInterstitialMainMenuToLevel();
    }
}

void LevelSelectionHandler::unlockLevels() {
    // With LevelCompleted at 2, levels 0 and 1 open with a check mark, level 2 opens without one,
    // and level 3 stays as the scene set it.
    const int p = Gdata ? Gdata->LevelCompleted : 0;
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        const int level = static_cast<int>(i);
        // Nothing is locked here: the scene's locked state stands for i > p.
        if (level <= p) {
            if (levelButtons[i]) levelButtons[i]->interactable = true;
            // The lock and image lists may be shorter than the button list, hence the bounds
            // checks.
            if (i < levelLocks.size() && levelLocks[i]) levelLocks[i]->setActive(false);
        }
        if (level < p && i < levelImages.size() && levelImages[i]) levelImages[i]->overrideSprite = Check;
    }
}

void LevelSelectionHandler::CityLevels(int Levels) {
    playButtonClick();
    if (!GameManager::instance) return;
    GameManager::instance->CityLevels = Levels;
    GameManager::instance->ChangeScene(sceneNames::BusSelection);
}

void LevelSelectionHandler::HighwayLevels(int Levels) {
    playButtonClick();
    if (!GameManager::instance) return;
    GameManager::instance->HighwayLevels = Levels;
    GameManager::instance->ChangeScene(sceneNames::BusSelection);
}

void LevelSelectionHandler::Back() {
    playButtonClick();
    if (GameManager::instance) GameManager::instance->ChangeScene(sceneNames::MainMenu);
}

}  // namespace game
