/*
 * Keeps the showroom's display in step with one shared number, the bus in view. Each step writes
 * that number first and then calls loop, which switches models, cards, arrows and play buttons,
 * and RimsShow, which adds the stored rims; both read the number afresh, so the order matters. The
 * remaining handlers leave the scene through GameManager and do nothing to the selection, which is
 * how the chosen bus carries over.
 */
#include "game/garage/bus_selection_handler.h"

#include "game/garage/cash_desk.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/store/pref_store.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/garage/garage_record.h"
#include "game/sound/audio_clips_source.h"

namespace game {

namespace {
int& busSelected() { return busInView(); }
}  // namespace

// The ends do not wrap: stepBus(3, +1) stays 3 and stepBus(0, -1) stays 0.
int stepBus(int current, int delta) { return std::clamp(current + delta, 0, keys::kBusCount - 1); }

void BusSelectionHandler::awake() {
    instance.claim(*this);
    // Esc or the controller's B goes back.
    engine::input(world()).listen(engine::InputLayer::Panels, *this, [this](engine::InputEvents& in) {
        if (in.take(engine::Action::Back)) Back();
    });
}

void BusSelectionHandler::start() {
    // The showroom always opens on bus 0.
    busSelected() = 0;
    loop();
    RimsShow();
    if (MonetizationManager::instance) MonetizationManager::instance->HideBigBanner();
}

void BusSelectionHandler::loop() {
    const int selected = busSelected();
    // An arrow is dimmed when its step would leave the number unchanged, so it follows the same
    // limits as NextBus and PreviousBus.
    if (PreviousArrow) PreviousArrow->dimmed = stepBus(selected, -1) == selected;
    if (NextArrow) NextArrow->dimmed = stepBus(selected, +1) == selected;
    for (size_t i = 0; i < busCards.size(); ++i) {
        if (busCards[i]) busCards[i]->setActive(static_cast<int>(i) == selected);
    }
    for (size_t i = 0; i < bus.size(); ++i) {
        // The button list may be shorter than the model list; a missing button is treated as null
        // and skipped.
        engine::Object* button = i < PlayButton.size() ? PlayButton[i].get() : nullptr;
        if (static_cast<int>(i) == selected) {
            if (bus[i]) bus[i]->setActive(true);
            // The range test comes first so that no ownership key is built for a model beyond the
            // four buses. Only a stored 1 counts as owned, and a key never written reads as 0.
            const bool owned = i < size_t(keys::kBusCount) && engine::prefs().getInt(keys::busesOwnKey(int(i))) == 1;
            if (owned && button) button->setActive(true);
        } else {
            if (bus[i]) bus[i]->setActive(false);
            if (button) button->setActive(false);
        }
    }
}

// No model list is passed, because loop already switches the models; only the rims of the bus in
// view are touched.
void BusSelectionHandler::RimsShow() { rimsShow(busSelected(), bus.size(), {Rims0, Rims1, Rims2, Rims3}); }

void BusSelectionHandler::NextBus() {
    playButtonClick();
    busSelected() = stepBus(busSelected(), +1);
    loop();
    RimsShow();
}

void BusSelectionHandler::PreviousBus() {
    playButtonClick();
    busSelected() = stepBus(busSelected(), -1);
    loop();
    RimsShow();
}

void BusSelectionHandler::SelectBus() {
    playButtonClick();
    if (GameManager::instance) GameManager::instance->ChangeScene(sceneNames::Loading);
    if (MonetizationManager::instance) MonetizationManager::instance->ShowInterstitialLevelToLoading();
}

void BusSelectionHandler::Back() {
    playButtonClick();
    if (!GameManager::instance) return;
    // Any game mode other than 0 returns to level selection, mode 0 to the main menu.
    GameManager::instance->ChangeScene(GameManager::instance->GameMode != 0 ? sceneNames::LevelSelection
                                                                            : sceneNames::MainMenu);
}

void BusSelectionHandler::GoToGarage() {
    playButtonClick();
    if (!GameManager::instance) return;
    // Set after the manager check, so the flag is not left raised when no scene change follows,
    // and before the change, so it is in place when the menu's desk starts.
    CashDesk::openGarageOnStart = true;
    GameManager::instance->ChangeScene(sceneNames::MainMenu);
}

}  // namespace game
