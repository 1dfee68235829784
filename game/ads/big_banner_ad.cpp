/*
 * Creates the large banner on first showing, then only shows or hides it, so its ID, size and
 * corner must be set, and AssignBigBannerPoitions() called, before that.
 */
#include "game/ads/big_banner_ad.h"

namespace game {

std::optional<engine::ads::AdmobPosition> admobCornerPosition(BigBannerPos p) {
    const auto i = static_cast<int32_t>(p);
    if (i < 0 || i > 3) return std::nullopt;
    // TOPLEFT, 0, becomes 2 and BOTTOMRIGHT, 3, becomes 5.
    return static_cast<engine::ads::AdmobPosition>(i + 2);
}

void BigBannerAd::AssignBigBannerPoitions() {
    if (auto p = admobCornerPosition(BigBannerAdPosition)) BigBannerAdPOSITIONS = *p;
}

void BigBannerAd::ShowBigBannerAd() {
    if (BigBanner) {
        BigBanner->show();
        return;
    }
    const engine::ads::AdRequest request;
    BigBanner = engine::ads::networks().admob().createBannerView(BigBannerAdId, width, height, BigBannerAdPOSITIONS);
    BigBanner->load(request);
}

void BigBannerAd::HideBigBannerAd() {
    if (BigBanner) BigBanner->hide();
}

}  // namespace game
