/*
 * Runs the AdMob formats through the shared network object. One interstitial and one rewarded ad
 * are held at a time, and closing either requests its successor. The banner view is created once,
 * then shown and hidden. AssignBannerPoitions() has to run before the first ShowBanner(), because
 * the position is used only when the view is created.
 */
#include "game/ads/admob_monetization.h"

#include "engine/core/ref.h"
#include "game/ads/monetization_manager.h"

namespace game {

using engine::ads::AdmobPosition;
using engine::ads::AdRequest;
using engine::ads::networks;

std::optional<AdmobPosition> admobBannerPosition(BannerAdPos p) {
    // Indexed by the value of BannerAdPos, so the order must follow that enum: TOP, 3, picks
    // AdmobPosition::Top.
    static constexpr AdmobPosition table[] = {AdmobPosition::Bottom,  AdmobPosition::BottomLeft,
                                              AdmobPosition::BottomRight, AdmobPosition::Top,
                                              AdmobPosition::TopLeft, AdmobPosition::TopRight};
    const auto i = static_cast<int32_t>(p);
    // The settings file may hold any integer; this keeps one from indexing past the table.
    if (i < 0 || i > 5) return std::nullopt;
    return table[i];
}

// SDK events may arrive after this adapter is gone: handlers hold a Ref.
void AdmobMonetization::LoadInterstitialAdmob() { RequestInterstitialAds(); }

void AdmobMonetization::RequestInterstitialAds() {
    // The new ad replaces the one held. Its handler is set before load(), so an event raised
    // during loading finds it in place.
    interstitial = networks().admob().createInterstitial(AdmobInterstitialAd);
    const AdRequest request;
    engine::Ref<AdmobMonetization> self(*this);
    interstitial->onAdClosed = [self] {
        if (self) self->Interstitial_OnAdClosed();
    };
    interstitial->load(request);
}

// More than a query: unless an ad is ready, it starts a new request, which replaces the ad held.
bool AdmobMonetization::AdmobInterstitialLoaded() {
    if (interstitial && interstitial->isLoaded()) return true;
    RequestInterstitialAds();
    return false;
}

void AdmobMonetization::ShowInterstitialAdmob() {
    if (interstitial) interstitial->show();
}

void AdmobMonetization::Interstitial_OnAdClosed() { RequestInterstitialAds(); }

void AdmobMonetization::LoadRewardedVideoAdmob() { RequestRewardBasedVideo(); }

void AdmobMonetization::RequestRewardBasedVideo() {
    rewardedAd = networks().admob().createRewardedAd(AdmobRewardedAd);
    engine::Ref<AdmobMonetization> self(*this);
    // The reward hangs on this event alone; onAdClosed only requests the next ad, so closing
    // without having earned pays nothing.
    rewardedAd->onUserEarnedReward = [self] {
        if (self) self->HandleRewardBasedVideoRewarded();
    };
    rewardedAd->onAdClosed = [self] {
        if (self) self->HandleRewardBasedVideoClosed();
    };
    rewardedAd->load(AdRequest{});
}

// Requests a new ad whenever it answers false, as AdmobInterstitialLoaded() does.
bool AdmobMonetization::AdmobRewardedLoaded() {
    if (rewardedAd && rewardedAd->isLoaded()) return true;
    RequestRewardBasedVideo();
    return false;
}

void AdmobMonetization::ShowRewardedVideoAdmob() {
    if (rewardedAd) rewardedAd->show();
}

// The network's own amount is ignored: the reward is the manager's.
void AdmobMonetization::HandleRewardBasedVideoRewarded() {
    if (MonetizationManager::instance) MonetizationManager::instance->RewardedVideoComplete();
}

void AdmobMonetization::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

void AdmobMonetization::AssignBannerPoitions() {
    // An unknown position leaves the current one, Bottom unless it was changed.
    if (auto p = admobBannerPosition(BannerAdPosition)) BannerAdPOSITIONS = *p;
}

void AdmobMonetization::ShowBanner() {
    if (bannerAd) {
        bannerAd->show();
        return;
    }
    // Unit ID, size and position are read only here; later changes do not reach the existing view.
    bannerAd = networks().admob().createBannerView(AdmobBannerAd, width, height, BannerAdPOSITIONS);
    bannerAd->load(AdRequest{});
}

// Only hidden: the next ShowBanner shows the same view without a new request.
void AdmobMonetization::DestroyBanner() {
    if (bannerAd) bannerAd->hide();
}

}  // namespace game
