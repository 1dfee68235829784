#pragma once
// The AdMob adapter: interstitial, rewarded video and small banner. Added to
// the ad manager's object at start-up; decides nothing about placements.
#include <memory>
#include <string>

#include "engine/ads_sdk/ad_sdk.h"
#include "engine/core/component.h"
#include "game/ads/ad_positions.h"

namespace game {

class AdmobMonetization : public engine::Behaviour {
public:
    using BannerAdPos = game::BannerAdPos;

    std::string AdmobInterstitialAd;
    std::string AdmobBannerAd;
    std::string AdmobRewardedAd;
    std::shared_ptr<engine::ads::BannerView> bannerAd;
    int32_t width = 320;
    int32_t height = 50;
    BannerAdPos BannerAdPosition = BannerAdPos::BOTTOM;
    engine::ads::AdmobPosition BannerAdPOSITIONS = engine::ads::AdmobPosition::Bottom;
    std::shared_ptr<engine::ads::FullScreenAd> rewardedAd;
    std::shared_ptr<engine::ads::FullScreenAd> interstitial;

    void LoadInterstitialAdmob();
    void RequestInterstitialAds();
    bool AdmobInterstitialLoaded();
    void ShowInterstitialAdmob();
    void Interstitial_OnAdClosed();

    void LoadRewardedVideoAdmob();
    void RequestRewardBasedVideo();
    bool AdmobRewardedLoaded();
    void ShowRewardedVideoAdmob();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    void AssignBannerPoitions();
    void ShowBanner();
    void DestroyBanner();
};

/// AdMob's position for a small-banner position; nothing outside 0 to 5.
std::optional<engine::ads::AdmobPosition> admobBannerPosition(BannerAdPos p);

}  // namespace game
