#pragma once
// The splash screen: starts the ad machinery, fills its loading bar over ten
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

    /// Preloads an interstitial, the large banner, the small banner and a rewarded video.
    void LoadAds();
    /// Shows or hides the two banners by the record's switches.
    void ShowNecessary();

    void start() override;
};

}  // namespace game
