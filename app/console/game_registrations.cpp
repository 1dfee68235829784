#include "app/console/game_registrations.h"

#include "engine/core/reflect.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/level/level_reflect.h"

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
        .op("HideBigBanner", &MonetizationManager::HideBigBanner);
}
}  // namespace

void registerGameReflection() {
    static bool done = false;
    if (done) return;
    done = true;
    registerGameCore();
    registerAds();
    game::registerLevelReflection();
    // Other subsystems add their registration calls here.
}

}  // namespace console
