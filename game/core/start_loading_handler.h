#pragma once
// The splash screen: announces when the ads should load and show, fills its loading bar over ten
// seconds, then opens the main menu.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/core/game_data.h"

namespace game {

class StartLoadingHandler : public engine::Behaviour {
public:
    static constexpr float kLoadAdsDelay = 2.f;
    static constexpr float kShowNecessaryDelay = 3.f;
    static constexpr float kFillSeconds = 10.f;

    GameData* Gdata = nullptr;
    engine::Ref<engine::Image> LoadingFilImage;  // the loading bar

    /// Announces that the first ads should start loading (the ad manager
    /// preloads an interstitial, the large banner, the small banner and a rewarded video).
    void LoadAds();
    /// Announces that the banners should show or hide by the record's switches.
    void ShowNecessary();

    void start() override;
};

}  // namespace game
