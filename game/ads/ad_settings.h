#pragma once
// Deployment settings of the ad manager, shipped with the game in
// assets/ads/settings.json. Every key is optional:
//   "url"                   configuration address; empty: every ad is off
//   "UnityId"               Unity Ads game ID
//   "AdmobInterstitialId", "AdmobRewardedId", "AdmobBannerId", "BigBannerAdId"
//                           production AdMob ad unit IDs
//   "IsTesting"             true: AdMob test units instead of the production IDs
//   "BannerAdPosition"      BOTTOM, BOTTOMLEFT, BOTTOMRIGHT, TOP, TOPLEFT, TOPRIGHT
//   "BigBannerAdPosition"   TOPLEFT, TOPRIGHT, BOTTOMLEFT, BOTTOMRIGHT
//   "RateUsUrl"             the game's store page, opened by the main menu
//   "ConnectTimeoutSeconds", "TotalTimeoutSeconds"   configuration and picture requests
//   "DemoAdLoadSeconds"     how long the offline demo network takes to load an ad
#include <filesystem>
#include <string>

#include "game/ads/ad_positions.h"

namespace game {

struct AdSettings {
    std::string url;
    std::string UnityId;
    std::string AdmobInterstitialId;
    std::string AdmobRewardedId;
    std::string AdmobBannerId;
    std::string BigBannerAdId;
    bool IsTesting = false;
    BannerAdPos BannerAdPosition = BannerAdPos::BOTTOM;
    BigBannerAdPos BigBannerAdPosition = BigBannerAdPos::BOTTOMRIGHT;
    std::string RateUsUrl;
    double ConnectTimeoutSeconds = 3.0;
    double TotalTimeoutSeconds = 5.0;
    float DemoAdLoadSeconds = 1.f;
};

/// Reads the settings file; a missing or damaged file (or key) keeps the
/// defaults, with one warning line for a damaged one.
AdSettings loadAdSettings(const std::filesystem::path& file);
/// The shipped file (engine::assetPath("ads/settings.json")).
AdSettings loadShippedAdSettings();

}  // namespace game
