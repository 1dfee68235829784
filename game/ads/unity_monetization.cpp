/*
 * Passes the ad manager's requests to the Unity Ads SDK and brings the outcome of a rewarded video
 * back. The SDK is initialised in start() with UnityGameId, which the manager must have filled in
 * by then. Interstitials and rewarded videos are shown at once, while a banner waits in a routine
 * until its placement is ready.
 */
#include "game/ads/unity_monetization.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/ads/monetization_manager.h"

namespace game {

using engine::ads::networks;
using engine::ads::ShowResult;
using engine::ads::UnityBannerPosition;

std::optional<UnityBannerPosition> unityBannerPosition(BannerAdPos p) {
    switch (p) {
        case BannerAdPos::BOTTOM: return UnityBannerPosition::BottomCenter;
        case BannerAdPos::BOTTOMLEFT: return UnityBannerPosition::BottomLeft;
        case BannerAdPos::BOTTOMRIGHT: return UnityBannerPosition::BottomRight;
        case BannerAdPos::TOP: return UnityBannerPosition::TopCenter;
        case BannerAdPos::TOPLEFT: return UnityBannerPosition::TopLeft;
        case BannerAdPos::TOPRIGHT: return UnityBannerPosition::TopRight;
    }
    // Reached by a number outside the enumerators; SetBannerPosition() then leaves the SDK's
    // position unchanged.
    return std::nullopt;
}

// No test-mode flag: the SDK's default applies.
void UnityMonetization::start() { networks().unity().initialize(UnityGameId); }

bool UnityMonetization::UnityInterstitialLoaded() { return networks().unity().isReady(); }

void UnityMonetization::ShowInterstitialUnity() { networks().unity().show(); }

bool UnityMonetization::UnityRewardedLoaded() { return networks().unity().isReady(RewardedPlacementId); }

void UnityMonetization::ShowRewardedVideoUnity() {
    auto& sdk = networks().unity();
    if (!sdk.isReady(RewardedPlacementId)) return;
    // The result arrives later, when this component may be gone, so the callback holds a reference
    // it can test instead of a bare this.
    engine::Ref<UnityMonetization> self(*this);
    sdk.show(RewardedPlacementId, [self](ShowResult r) {
        if (self) self->HandleShowResult(r);
    });
}

void UnityMonetization::HandleShowResult(ShowResult result) {
    switch (result) {
        // Only a video watched to its end pays the reward; skipped and failed ones are just
        // logged.
        case ShowResult::Finished:
            if (MonetizationManager::instance) MonetizationManager::instance->RewardedVideoComplete();
            break;
        case ShowResult::Skipped: engine::log::info("The ad was skipped before reaching the end."); break;
        case ShowResult::Failed: engine::log::error("The ad failed to be shown."); break;
    }
}

void UnityMonetization::SetBannerPosition() {
    if (auto p = unityBannerPosition(BannerAdPosition)) networks().unity().bannerSetPosition(*p);
}

// Every call polls on its own until the banner is ready, however long that takes.
void UnityMonetization::ShowBanner() { startRoutine(ShowBannerWhenReady()); }

engine::Routine UnityMonetization::ShowBannerWhenReady() {
    while (!networks().unity().isReady(BannerPlacementId)) co_await engine::Seconds{0.5f};
    networks().unity().bannerShow(BannerPlacementId);
}

void UnityMonetization::DestoryBanner() { networks().unity().bannerHide(false); }

}  // namespace game
