#pragma once
// The Unity Ads adapter: interstitial (the SDK's default placement), rewarded
// video and small banner. Unity Ads keeps its own ads ready; the adapter only
// asks whether they are.
#include <string>

#include "engine/ads_sdk/ad_sdk.h"
#include "engine/core/component.h"
#include "game/ads/ad_positions.h"

namespace game {

class UnityMonetization : public engine::Behaviour {
public:
    using BannerAdPos = game::BannerAdPos;

    std::string UnityGameId;
    std::string RewardedPlacementId = "rewardedVideo";
    std::string BannerPlacementId = "bannerPlacement";
    BannerAdPos BannerAdPosition = BannerAdPos::BOTTOM;

    bool UnityInterstitialLoaded();
    void ShowInterstitialUnity();
    bool UnityRewardedLoaded();
    void ShowRewardedVideoUnity();
    void HandleShowResult(engine::ads::ShowResult result);
    void SetBannerPosition();
    void ShowBanner();
    void DestoryBanner();

    void start() override;

private:
    engine::Routine ShowBannerWhenReady();
};

/// Unity Ads' position for a small-banner position; nothing outside 0 to 5.
std::optional<engine::ads::UnityBannerPosition> unityBannerPosition(BannerAdPos p);

}  // namespace game
