/*
 * Gives the console's reflection registry a table of named fields, read-only values and callable
 * operations for four ad classes and the fake networks. Each registerClass call opens an entry
 * under a string name, and the chained calls hang members on it. Nothing here loads or shows an
 * ad: the code only stores member pointers and small lambdas, which run later when the registry
 * uses them on an object. registerAdsReflection() is the single way in, and the helpers above it
 * share no state with each other.
 */
#include "app/console/ad_registrations.h"

#include "engine/ads_sdk/ad_sdk.h"
#include "engine/ads_sdk/fake_networks.h"
#include "engine/core/reflect.h"
#include "game/ads/admob_monetization.h"
#include "game/ads/big_banner_ad.h"
#include "game/ads/monetization_manager.h"
#include "game/ads/unity_monetization.h"

namespace console {
namespace {
using engine::reflect::registerClass;

// Binds the manager that the game's ad calls go through. The member pointers are checked by the
// compiler, so renaming a member breaks the build here; the quoted names are not, and changing one
// only shows when something looks it up by the old name.
void registerAds() {
    using game::MonetizationManager;
    // Each quoted name repeats its member's spelling to the letter, as in Interstitialpriorirty
    // and GdataInititalizationFromServer, so a script has to write it the same way.
    // PictureDecoding is a method, not a data member, so it goes through a lambda and reads as a
    // bool value instead of being an operation. The operations bind the methods directly: no
    // wrapper here checks state first, so running one has the method's full effect.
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
        .field("AdPlacement", &MonetizationManager::AdPlacement)
        .field("BannerAdPosition", &MonetizationManager::BannerAdPosition)
        .field("BigBannerAdPosition", &MonetizationManager::BigBannerAdPosition)
        .field("InterstitialTestID", &MonetizationManager::InterstitialTestID)
        .field("RewardedTestID", &MonetizationManager::RewardedTestID)
        .field("BannerTestID", &MonetizationManager::BannerTestID)
        .field("BigBannerTestID", &MonetizationManager::BigBannerTestID)
        .field("AdmobV", &MonetizationManager::AdmobV)
        .field("UnityV", &MonetizationManager::UnityV)
        .field("BB", &MonetizationManager::BB)
        .field("NewCrossPromoCanvas", &MonetizationManager::NewCrossPromoCanvas)
        .field("img", &MonetizationManager::img)
        .property<bool>("PictureDecoding", [](MonetizationManager& m) { return m.PictureDecoding(); })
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

// Binds the two network adapters and the big banner, which can be inspected and driven one by one,
// without going through the manager. Names belong to the class they are chained on, so ShowBanner
// can appear on the manager and on both adapters and still reach a different method each time.
void registerAdapters() {
    using game::AdmobMonetization;
    // The ad objects are exposed as bools that compare the member with nullptr, so a script learns
    // whether the object exists without getting hold of it. True says no more than that: whether
    // an ad has loaded is a separate question, put through AdmobInterstitialLoaded and
    // AdmobRewardedLoaded.
    registerClass<AdmobMonetization>("AdmobMonetization")
        .field("AdmobInterstitialAd", &AdmobMonetization::AdmobInterstitialAd)
        .field("AdmobBannerAd", &AdmobMonetization::AdmobBannerAd)
        .field("AdmobRewardedAd", &AdmobMonetization::AdmobRewardedAd)
        .field("width", &AdmobMonetization::width)
        .field("height", &AdmobMonetization::height)
        .field("BannerAdPosition", &AdmobMonetization::BannerAdPosition)
        .field("BannerAdPOSITIONS", &AdmobMonetization::BannerAdPOSITIONS)
        .property<bool>("bannerAd", [](AdmobMonetization& a) { return a.bannerAd != nullptr; })
        .property<bool>("rewardedAd", [](AdmobMonetization& a) { return a.rewardedAd != nullptr; })
        .property<bool>("interstitial", [](AdmobMonetization& a) { return a.interstitial != nullptr; })
        .op("LoadInterstitialAdmob", &AdmobMonetization::LoadInterstitialAdmob)
        .op("RequestInterstitialAds", &AdmobMonetization::RequestInterstitialAds)
        .op("AdmobInterstitialLoaded", &AdmobMonetization::AdmobInterstitialLoaded)
        .op("ShowInterstitialAdmob", &AdmobMonetization::ShowInterstitialAdmob)
        .op("Interstitial_OnAdClosed", &AdmobMonetization::Interstitial_OnAdClosed)
        .op("LoadRewardedVideoAdmob", &AdmobMonetization::LoadRewardedVideoAdmob)
        .op("RequestRewardBasedVideo", &AdmobMonetization::RequestRewardBasedVideo)
        .op("AdmobRewardedLoaded", &AdmobMonetization::AdmobRewardedLoaded)
        .op("ShowRewardedVideoAdmob", &AdmobMonetization::ShowRewardedVideoAdmob)
        .op("HandleRewardBasedVideoRewarded", &AdmobMonetization::HandleRewardBasedVideoRewarded)
        .op("HandleRewardBasedVideoClosed", &AdmobMonetization::HandleRewardBasedVideoClosed)
        .op("AssignBannerPoitions", &AdmobMonetization::AssignBannerPoitions)
        .op("ShowBanner", &AdmobMonetization::ShowBanner)
        .op("DestroyBanner", &AdmobMonetization::DestroyBanner);

    using game::UnityMonetization;
    // The operation that removes the banner is DestoryBanner on this class but DestroyBanner on
    // the manager and the Admob adapter, so a script cannot reuse one name for all three.
    registerClass<UnityMonetization>("UnityMonetization")
        .field("UnityGameId", &UnityMonetization::UnityGameId)
        .field("RewardedPlacementId", &UnityMonetization::RewardedPlacementId)
        .field("BannerPlacementId", &UnityMonetization::BannerPlacementId)
        .field("BannerAdPosition", &UnityMonetization::BannerAdPosition)
        .op("UnityInterstitialLoaded", &UnityMonetization::UnityInterstitialLoaded)
        .op("ShowInterstitialUnity", &UnityMonetization::ShowInterstitialUnity)
        .op("UnityRewardedLoaded", &UnityMonetization::UnityRewardedLoaded)
        .op("ShowRewardedVideoUnity", &UnityMonetization::ShowRewardedVideoUnity)
        .op("HandleShowResult", &UnityMonetization::HandleShowResult)
        .op("SetBannerPosition", &UnityMonetization::SetBannerPosition)
        .op("ShowBanner", &UnityMonetization::ShowBanner)
        .op("DestoryBanner", &UnityMonetization::DestoryBanner);

    using game::BigBannerAd;
    // BigBannerAdId and BigBannerAdPosition are also registered on the manager, but these are this
    // class's own members: reading them here shows what this object holds, which need not match
    // the manager's values. BigBanner is again a presence test, true while the member is not null.
    registerClass<BigBannerAd>("BigBannerAd")
        .field("BigBannerAdId", &BigBannerAd::BigBannerAdId)
        .field("width", &BigBannerAd::width)
        .field("height", &BigBannerAd::height)
        .field("BigBannerAdPosition", &BigBannerAd::BigBannerAdPosition)
        .field("BigBannerAdPOSITIONS", &BigBannerAd::BigBannerAdPOSITIONS)
        .property<bool>("BigBanner", [](BigBannerAd& b) { return b.BigBanner != nullptr; })
        .op("AssignBigBannerPoitions", &BigBannerAd::AssignBigBannerPoitions)
        .op("ShowBigBannerAd", &BigBannerAd::ShowBigBannerAd)
        .op("HideBigBannerAd", &BigBannerAd::HideBigBannerAd);
}

// The test fake of the ad networks (`ads fake`): what it was asked to show.
void registerFakeNetworks() {
    using engine::ads::FakeAdNetworks;
    // Builds the text on each read from the whole call log, in the order the calls were recorded,
    // and leaves the log untouched. With no matching call the result is an empty string.
    auto shows = [](const FakeAdNetworks& f) {
        std::string out;
        for (const std::string& call : f.calls) {
            // The match is on the start of the string and is case-sensitive. Entries of any other
            // kind are skipped, so a change to how the fake words its calls has to be made here
            // too.
            if (!call.starts_with("admob show") && !call.starts_with("unity show")) continue;
            // An empty result marks the first match, because a kept call is at least ten
            // characters long. Two matches A and B give "A, B", with no separator at either end.
            if (!out.empty()) out += ", ";
            out += call;
        }
        return out;
    };
    // Scripts see the fake as AdNetworks, not by its C++ name. The helper is captured by value
    // because the property's lambda outlives this function, and a reference to the local would
    // dangle. The live callback asks for the fake networks each time it runs, so no instance is
    // fixed at registration.
    registerClass<FakeAdNetworks>("AdNetworks")
        .property<std::string>("shown", [shows](FakeAdNetworks& f) { return shows(f); })
        .property<bool>("showing", [](FakeAdNetworks& f) { return f.showing(); })
        .live([] { return engine::ads::fakeNetworks(); });
}

}  // namespace

// Meant to run once, as part of the wider registration of the game's classes. It needs no ad
// object to exist yet, since the entries hold only types, member pointers and lambdas.
void registerAdsReflection() {
    registerAds();
    registerAdapters();
    // Registered whether or not the fake is in use, because fakeNetworks() is called from the live
    // callback and not during registration.
    registerFakeNetworks();
}

}  // namespace console
