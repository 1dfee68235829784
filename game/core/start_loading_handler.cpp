/*
 * Sets three timers side by side in start: announcements to the flow listeners after 2 and 3
 * seconds, and a 10-second bar fill whose completion changes the scene. None waits for another,
 * and the scene change hangs on the bar, so it is scheduled only when a bar image is wired.
 */
#include "game/core/start_loading_handler.h"

#include "game/core/flow_events.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"

namespace game {

void StartLoadingHandler::start() {
    if (!Gdata) Gdata = &sharedGameData();
    invoke("LoadAds", kLoadAdsDelay, [this] { LoadAds(); });
    invoke("ShowNecessary", kShowNecessaryDelay, [this] { ShowNecessary(); });
    if (engine::Image* bar = LoadingFilImage.get()) {
        // The menu opens when the bar is full, whether or not the ads are ready.
        engine::tween::fill(*bar, 1.f, kFillSeconds).onComplete([] {
            if (GameManager::instance) GameManager::instance->ChangeScene(sceneNames::MainMenu);
        });
    }
}

void StartLoadingHandler::LoadAds() {
    // Falls back to the shared record, so this also works when called before start has set Gdata.
    GameData& record = Gdata ? *Gdata : sharedGameData();
    FlowListener::announce([&](FlowListener& l) { l.splashStep(SplashStep::LoadAds, record); });
}

void StartLoadingHandler::ShowNecessary() {
    if (!Gdata) return;
    FlowListener::announce([this](FlowListener& l) { l.splashStep(SplashStep::ShowNecessary, *Gdata); });
}

}  // namespace game
