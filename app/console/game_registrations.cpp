#include "app/console/game_registrations.h"

#include "engine/core/reflect.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"

namespace console {
namespace {
using engine::reflect::registerClass;

void registerGameCore() {
    using game::GameManager;
    registerClass<GameManager>("GameManager")
        .field("GameMode", &GameManager::GameMode)
        .field("HighwayLevels", &GameManager::HighwayLevels)
        .field("CityLevels", &GameManager::CityLevels)
        .field("BusSelected", &GameManager::BusSelected)
        .field("FromGamePlay", &GameManager::FromGamePlay)
        .op("ChangeScene", &GameManager::ChangeScene)
        .op("WinLevel", &GameManager::WinLevel);

    using game::PersistentDataManager;
    registerClass<PersistentDataManager>("PersistentDataManager")
        .op("GetInstance", &PersistentDataManager::GetInstance)
        .op("LoadData", &PersistentDataManager::LoadData)
        .op("SaveData", &PersistentDataManager::SaveData);
}

void registerAds() {
    using game::MonetizationManager;
    registerClass<MonetizationManager>("MonetizationManager")
        .field("url", &MonetizationManager::url)
        .field("countInterstitialPriority", &MonetizationManager::countInterstitialPriority)
        .field("countRewardedPriority", &MonetizationManager::countRewardedPriority)
        .field("Interstitialpriorirty", &MonetizationManager::Interstitialpriorirty)
        .field("Rewardedpriorirty", &MonetizationManager::Rewardedpriorirty)
        .field("chk", &MonetizationManager::chk)
        .field("UnityId", &MonetizationManager::UnityId)
        .field("AdmobInterstitialId", &MonetizationManager::AdmobInterstitialId)
        .field("AdmobRewardedId", &MonetizationManager::AdmobRewardedId)
        .field("AdmobBannerId", &MonetizationManager::AdmobBannerId)
        .field("BannerWidth", &MonetizationManager::BannerWidth)
        .field("BannerHeight", &MonetizationManager::BannerHeight)
        .field("BigBannerAdId", &MonetizationManager::BigBannerAdId)
        .field("BigBannerWidth", &MonetizationManager::BigBannerWidth)
        .field("BigBannerHeight", &MonetizationManager::BigBannerHeight)
        .field("IsTesting", &MonetizationManager::IsTesting)
        .field("NewCrossPromoCanvas", &MonetizationManager::NewCrossPromoCanvas)
        .field("img", &MonetizationManager::img)
        .op("LoadInterstitialMediation", &MonetizationManager::LoadInterstitialMediation)
        .op("LoadBigBanner", &MonetizationManager::LoadBigBanner)
        .op("LoadBanner", &MonetizationManager::LoadBanner)
        .op("LoadRewardedVideoMediation", &MonetizationManager::LoadRewardedVideoMediation)
        .op("ShowInterstitialMainMenuToLevel", &MonetizationManager::ShowInterstitialMainMenuToLevel)
        .op("ShowInterstitialLevelToLoading", &MonetizationManager::ShowInterstitialLevelToLoading)
        .op("ShowInterstitialMediationPauseBtn", &MonetizationManager::ShowInterstitialMediationPauseBtn)
        .op("ShowInterstitialMediationLevelComplete", &MonetizationManager::ShowInterstitialMediationLevelComplete)
        .op("ShowInterstitialMediationLevelFail", &MonetizationManager::ShowInterstitialMediationLevelFail)
        .op("ShowInterstitialMediationGamePlayToMainMenu",
            &MonetizationManager::ShowInterstitialMediationGamePlayToMainMenu)
        .op("ShowRewardedVideoMediation", &MonetizationManager::ShowRewardedVideoMediation)
        .op("RewardedVideoComplete", &MonetizationManager::RewardedVideoComplete)
        .op("ShowBanner", &MonetizationManager::ShowBanner)
        .op("DestroyBanner", &MonetizationManager::DestroyBanner)
        .op("ShowBigBanner", &MonetizationManager::ShowBigBanner)
        .op("HideBigBanner", &MonetizationManager::HideBigBanner)
        .op("PriorityInterstitialCheck", &MonetizationManager::PriorityInterstitialCheck)
        .op("PrioritySetting", &MonetizationManager::PrioritySetting)
        .op("SwitchInterstitial", &MonetizationManager::SwitchInterstitial)
        .op("PriorityRewarded", &MonetizationManager::PriorityRewarded)
        .op("SwitchRewarded", &MonetizationManager::SwitchRewarded)
        .op("PriorityBanner", &MonetizationManager::PriorityBanner)
        .op("BannerPosition", &MonetizationManager::BannerPosition)
        .op("BigBannerPosition", &MonetizationManager::BigBannerPosition)
        .op("GdataInititalizationFromServer", &MonetizationManager::GdataInititalizationFromServer)
        .op("DownloadImage", &MonetizationManager::DownloadImage)
        .op("ShowCrossPromo", &MonetizationManager::ShowCrossPromo)
        .op("ActiveCloseButton", &MonetizationManager::ActiveCloseButton)
        .op("CloseCrossPromo", &MonetizationManager::CloseCrossPromo)
        .op("DownloadButton", &MonetizationManager::DownloadButton);
}
}  // namespace

void registerGameReflection() {
    static bool done = false;
    if (done) return;
    done = true;
    registerGameCore();
    registerAds();
    // Other subsystems add their registration calls here.
}

}  // namespace console
