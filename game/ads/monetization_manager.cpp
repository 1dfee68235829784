#include "game/ads/monetization_manager.h"

#include "game/core/shared_record.h"

namespace game {

// Placeholder bodies until the advertising lands: every ad is off.
void MonetizationManager::awake() {
    if (!Gdata) Gdata = &sharedGameData();
    object().keepAcrossScenes();
    instance.claimRunWide(*this);
}
void MonetizationManager::LoadInterstitialMediation() {}
void MonetizationManager::LoadBigBanner() {}
void MonetizationManager::LoadBanner() {}
void MonetizationManager::LoadRewardedVideoMediation() {}
void MonetizationManager::ShowInterstitialMainMenuToLevel() {}
void MonetizationManager::ShowInterstitialLevelToLoading() {}
void MonetizationManager::ShowInterstitialMediationPauseBtn() {}
void MonetizationManager::ShowInterstitialMediationLevelComplete() {}
void MonetizationManager::ShowInterstitialMediationLevelFail() {}
void MonetizationManager::ShowInterstitialMediationGamePlayToMainMenu() {}
void MonetizationManager::ShowRewardedVideoMediation() {}
void MonetizationManager::RewardedVideoComplete() {}
void MonetizationManager::ShowBanner(bool) {}
void MonetizationManager::DestroyBanner() {}
void MonetizationManager::ShowBigBanner(bool) {}
void MonetizationManager::HideBigBanner() {}

}  // namespace game
