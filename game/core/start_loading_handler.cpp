#include "game/core/start_loading_handler.h"

#include "game/ads/monetization_manager.h"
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
    MonetizationManager* ads = MonetizationManager::instance.get();
    if (!ads) return;
    ads->LoadInterstitialMediation();
    ads->LoadBigBanner();
    ads->LoadBanner();
    ads->LoadRewardedVideoMediation();
}

void StartLoadingHandler::ShowNecessary() {
    MonetizationManager* ads = MonetizationManager::instance.get();
    if (!ads || !Gdata) return;
    ads->ShowBigBanner(Gdata->FirstLoadingScreenNativeAd);
    ads->ShowBanner(Gdata->OtherBanner);
}

}  // namespace game
