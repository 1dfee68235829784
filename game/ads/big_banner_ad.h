#pragma once
// The large-banner adapter: a second AdMob banner, 300 x 250 by default, in
// a corner of the screen.
#include <memory>
#include <string>

#include "engine/ads_sdk/ad_sdk.h"
#include "engine/core/component.h"
#include "game/ads/ad_positions.h"

namespace game {

class BigBannerAd : public engine::Behaviour {
public:
    std::shared_ptr<engine::ads::BannerView> BigBanner;
    std::string BigBannerAdId;
    int32_t width = 300;
    int32_t height = 250;
    BigBannerPos BigBannerAdPosition = BigBannerPos::BOTTOMRIGHT;
    engine::ads::AdmobPosition BigBannerAdPOSITIONS = engine::ads::AdmobPosition::Bottom;

    void AssignBigBannerPoitions();
    void ShowBigBannerAd();
    void HideBigBannerAd();
};

/// AdMob's position for a corner (the corner's value plus 2); nothing outside 0 to 3.
std::optional<engine::ads::AdmobPosition> admobCornerPosition(BigBannerPos p);

}  // namespace game
