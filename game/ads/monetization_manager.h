#pragma once
// The ad manager: the one place where the game asks for ads. Run-wide.
#include <string>

#include "engine/core/instance.h"
#include "game/core/game_data.h"

namespace game {

class MonetizationManager : public engine::Behaviour {
public:
    static inline engine::Instance<MonetizationManager> instance;

    std::string url;
    GameData* Gdata = nullptr;

    // Preparation (the splash screen, 2 s after it starts)
    void LoadInterstitialMediation();
    void LoadBigBanner();
    void LoadBanner();
    void LoadRewardedVideoMediation();

    // Placements
    void ShowInterstitialMainMenuToLevel();
    void ShowInterstitialLevelToLoading();
    void ShowInterstitialMediationPauseBtn();
    void ShowInterstitialMediationLevelComplete();
    void ShowInterstitialMediationLevelFail();
    void ShowInterstitialMediationGamePlayToMainMenu();
    void ShowRewardedVideoMediation();
    void RewardedVideoComplete();

    // Banners
    void ShowBanner(bool BannerCheck);
    void DestroyBanner();
    void ShowBigBanner(bool GdataCheck);
    void HideBigBanner();

    void awake() override;
};

}  // namespace game
