/*
 * Picks the ad network for an ad request, guided by a downloaded configuration document. awake()
 * loads the shipped settings, start() creates the adapters and downloads the document, and
 * fillAdvertisingFields() copies it into the GameData record that the show methods read later. An
 * interstitial placement checks its flag there, stores AdPlacement and enters mediate() and
 * showWith(), which call each other until an ad is shown, the pair is used up or a name stops the
 * chain. Rewarded videos run through the same two methods with their own AdKind and counter.
 * Before start() the adapters are null and requests to them are skipped.
 */
#include "game/ads/monetization_manager.h"

#include "engine/ads_sdk/ad_sdk.h"
#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "engine/core/world.h"
#include "game/ads/admob_monetization.h"
#include "game/ads/big_banner_ad.h"
#include "game/ads/cross_promo_card.h"
#include "game/ads/unity_monetization.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/shared_record.h"

namespace game {

using Placement = MonetizationManager::WhichAdPlacementCall;

// --- Creation and start-up ----------------------------------------------------

void MonetizationManager::awake() {
    // When the claim on `instance` fails, nothing else is set up: such an object neither listens
    // to the flow nor reads the settings.
    if (!instance.claimRunWide(*this)) return;
    listenToFlow();
    // A record assigned beforehand is kept; next comes the GameManager's, and the shared one is
    // the last resort.
    if (!Gdata) Gdata = GameManager::instance && GameManager::instance->Gdata ? GameManager::instance->Gdata
                                                                              : &sharedGameData();
    if (!CrossPromoCanvas) CrossPromoCanvas = buildCrossPromoCard;
    // An address the scene layout already set (--config-url) wins over the file.
    const std::string layoutUrl = url;
    applySettings(loadShippedAdSettings());
    // applySettings() has just replaced url with the file's address, even if that is empty, so the
    // saved copy has to go back after it.
    if (!layoutUrl.empty()) url = layoutUrl;
}

// The load step has to come after start(), which creates the adapters; earlier it would pass the
// null checks and request nothing. The show step passes flags from the record, so a flag that is
// off hides the banner rather than leaving it as it was.
void MonetizationManager::splashStep(SplashStep step, const GameData& record) {
    switch (step) {
        case SplashStep::LoadAds:
            LoadInterstitialMediation();
            LoadBigBanner();
            LoadBanner();
            LoadRewardedVideoMediation();
            return;
        case SplashStep::ShowNecessary:
            ShowBigBanner(record.FirstLoadingScreenNativeAd);
            ShowBanner(record.OtherBanner);
            return;
    }
}

void MonetizationManager::sceneOpened(std::string_view name, const GameData& record) {
    if (name == sceneNames::Loading) ShowBigBanner(record.SecondLoadingScreenNativeAd);
}

// Copies the settings into this object's fields. start() hands the IDs and positions on to the
// adapters, so a call after start() changes the fields here but not what the adapters already
// hold.
void MonetizationManager::applySettings(const AdSettings& s) {
    settings_ = s;
    url = s.url;
    UnityId = s.UnityId;
    AdmobInterstitialId = s.AdmobInterstitialId;
    AdmobRewardedId = s.AdmobRewardedId;
    AdmobBannerId = s.AdmobBannerId;
    BigBannerAdId = s.BigBannerAdId;
    IsTesting = s.IsTesting;
    BannerAdPosition = s.BannerAdPosition;
    BigBannerAdPosition = s.BigBannerAdPosition;
    // Both downloads get the same two timeouts; the other members of each limits record keep their
    // own values.
    configLimits.connectTimeoutSeconds = pictureLimits.connectTimeoutSeconds = s.ConnectTimeoutSeconds;
    configLimits.totalTimeoutSeconds = pictureLimits.totalTimeoutSeconds = s.TotalTimeoutSeconds;
    // This setting lives in the ads SDK, not in this manager.
    engine::ads::demoSettings().loadSeconds = s.DemoAdLoadSeconds;
}

void MonetizationManager::start() {
    AdmobV = object().add<AdmobMonetization>();
    UnityV = object().add<UnityMonetization>();
    BB = object().add<BigBannerAd>();

    // The test flag is read here once, and the adapters keep plain ID strings, so changing
    // IsTesting afterwards does not switch them.
    AdmobV->AdmobInterstitialAd = IsTesting ? InterstitialTestID : AdmobInterstitialId;
    AdmobV->AdmobRewardedAd = IsTesting ? RewardedTestID : AdmobRewardedId;
    AdmobV->AdmobBannerAd = IsTesting ? BannerTestID : AdmobBannerId;
    AdmobV->width = BannerWidth;
    AdmobV->height = BannerHeight;
    UnityV->UnityGameId = UnityId;  // the production ID, test mode or not
    BB->BigBannerAdId = IsTesting ? BigBannerTestID : BigBannerAdId;
    BB->width = BigBannerWidth;
    BB->height = BigBannerHeight;

    // Both calls write into the adapters and skip null ones, so they have to follow the three
    // add() calls above.
    BannerPosition();
    BigBannerPosition();
    if (url.empty()) {
        fillAdvertisingFields(ServerDataAds{});  // no document: every ad off, nothing to wait for
        configurationApplied();
        return;
    }
    // The request runs on a worker; game time holds meanwhile, so the
    // picture timer and the splash screen's ad steps keep their times.
    configDownload_ = std::make_shared<engine::net::BackgroundGet>(url, configLimits);
    // The first function dereferences configDownload_ on each poll, so the pointer must stay set
    // until the second one runs and clears it.
    world().holdUntil(
        *this, [this] { return configDownload_->done(); },
        [this] {
            // The result is moved to a local before the download object is dropped, since the
            // record is built from it afterwards.
            const engine::net::HttpResult got = configDownload_->take();
            configDownload_.reset();
            fillAdvertisingFields(recordFromDownload<ServerDataAds>(got, url));
            configurationApplied();
        });
}

// Both paths of start() end here once the record is filled, so the one-second delay counts from
// that moment and CompaignImgUrl is already in place when DownloadImage() runs.
void MonetizationManager::configurationApplied() { invoke("DownloadImage", 1.f, [this] { DownloadImage(); }); }

// Falls back to the shared record while Gdata is null, which is why callers use the reference
// without a check.
GameData& MonetizationManager::record() const { return Gdata ? *Gdata : sharedGameData(); }

// --- Remote configuration ---------------------------------------------------

MonetizationManager::ServerDataAds MonetizationManager::ServerDataAds::fromJson(const nlohmann::json& j) {
    ServerDataAds d;
// The member's own name is turned into the JSON key, so renaming a field in the list also changes
// the key looked up in the document. A value such as true without quotes is not a string and
// leaves its member absent. On JSON that is not an object, find() returns end(), so the whole
// record stays absent.
#define TERMINUS_READ_MEMBER(name)                                              \
    if (auto it = j.find(#name); it != j.end() && it->is_string()) d.name = it->get<std::string>();
    TERMINUS_SERVER_DATA_ADS_FIELDS(TERMINUS_READ_MEMBER)
#undef TERMINUS_READ_MEMBER
    return d;
}

void warnDamagedConfig(const std::string& address) {
    engine::log::warning("ad configuration from " + address + " is not a JSON object of strings; ads stay off");
}

// Unlike start(), this neither holds the world's time nor schedules the picture download; it just
// refills the record.
void MonetizationManager::GdataInititalizationFromServer() {
    fillAdvertisingFields(DownloadData<ServerDataAds>(url, configLimits));
}

// Overwrites the advertising fields without merging: a member absent from the document replaces
// what the record held before. An absent priority stays absent, and showWith() or PriorityBanner()
// then shows nothing for it.
void MonetizationManager::fillAdvertisingFields(const ServerDataAds& d) {
    GameData& g = record();
    g.FirstPriorityMainMenuToLevel = d.FirstPriorityMainMenuToLevel;
    g.SecondPriorityMainMenuToLevel = d.SecondPriorityMainMenuToLevel;
    g.FirstPriorityLevelToLoading = d.FirstPriorityLevelToLoading;
    g.SecondPriorityLevelToLoading = d.SecondPriorityLevelToLoading;
    g.FirstPriorityPause = d.FirstPriorityPause;
    g.SecondPriorityPause = d.SecondPriorityPause;
    g.FirstPriorityLevelComplete = d.FirstPriorityLevelComplete;
    g.SecondPriorityLevelComplete = d.SecondPriorityLevelComplete;
    g.FirstPriorityLevelFail = d.FirstPriorityLevelFail;
    g.SecondPriorityLevelFail = d.SecondPriorityLevelFail;
    g.FirstPriorityGamePlayToMainMenu = d.FirstPriorityGamePlayToMainMenu;
    g.SecondPriorityGamePlayToMainMenu = d.SecondPriorityGamePlayToMainMenu;
    g.FirstPriorityRewarded = d.FirstPriorityRewarded;
    g.SecondPriorityRewarded = d.SecondPriorityRewarded;
    g.FirstPriorityBanner = d.FirstPriorityBanner;
    g.SecondPriorityBanner = d.SecondPriorityBanner;

    // The document's names and the record's differ in places, so match them by hand when adding
    // one: MainMenuInstertitial fills MenuButtonInstertial, and Rewarded fills
    // RewardedVideoServer.
    g.PlayButtonInstertial = isOn(d.PlayButtonInstertitial);
    g.LevelButtonInstertitial = isOn(d.LevelButtonInstertitial);
    g.PauseButtonInstertial = isOn(d.PauseButtonInstertitial);
    g.LevelCompleteInstertial = isOn(d.LevelCompleteInstertitial);
    g.LevelFailInstertial = isOn(d.LevelFailInstertitial);
    g.MenuButtonInstertial = isOn(d.MainMenuInstertitial);
    g.RewardedVideoServer = isOn(d.Rewarded);
    g.GamePlayBanner = isOn(d.GamePlayBanner);
    g.OtherBanner = isOn(d.OtherBanner);
    g.FirstLoadingScreenNativeAd = isOn(d.FirstLoadingScreenNativeAd);
    g.MainMenuScreenNativeAd = isOn(d.MainMenuScreenNativeAd);
    g.CharacterSelectionScreenNativeAd = isOn(d.CharacterSelectionScreenNativeAd);
    g.SecondLoadingScreenNativeAd = isOn(d.SecondLoadingScreenNativeAd);
    g.PausePanelNativeAd = isOn(d.PausePanelNativeAd);
    g.LevelCompletePanelNativeAd = isOn(d.LevelCompletePanelNativeAd);
    g.LevelFailPanelNativeAd = isOn(d.LevelFailPanelNativeAd);
    g.ExitPanelNativeAd = isOn(d.ExitPanelNativeAd);

    g.CompaignName = d.CompaignName;
    g.CompaignURL = d.CompaignURL;
    g.CompaignImgUrl = d.CompaignImgURL;
    g.ShowCompaign = isOn(d.ShowCompaign);
    g.GPtoMM = isOn(d.GPtoMM);
}

// --- Preparation --------------------------------------------------------------

void MonetizationManager::LoadInterstitialMediation() {
    if (AdmobV) AdmobV->LoadInterstitialAdmob();  // Unity Ads needs no request
}

void MonetizationManager::LoadBigBanner() {
    if (BB) BB->AssignBigBannerPoitions();
}

// Both adapters get their position because the network is chosen later, when ShowBanner() reads
// FirstPriorityBanner.
void MonetizationManager::LoadBanner() {
    if (AdmobV) AdmobV->AssignBannerPoitions();
    if (UnityV) UnityV->SetBannerPosition();
}

void MonetizationManager::LoadRewardedVideoMediation() {
    if (AdmobV) AdmobV->LoadRewardedVideoAdmob();
}

// The position may be a number outside the enumerators. Such a value, 6 for example, is not passed
// on, and the adapters keep the position they were created with, which for Unity is BOTTOM.
void MonetizationManager::BannerPosition() {
    const auto v = static_cast<int32_t>(BannerAdPosition);
    if (v < 0 || v > 5) return;
    if (AdmobV) AdmobV->BannerAdPosition = BannerAdPosition;
    if (UnityV) UnityV->BannerAdPosition = BannerAdPosition;
}

// Unlike the small banner, an unlisted value is not ignored here but becomes BOTTOMRIGHT.
void MonetizationManager::BigBannerPosition() {
    if (!BB) return;
    switch (BigBannerAdPosition) {
        case BigBannerAdPos::TOPLEFT:
        case BigBannerAdPos::TOPRIGHT:
        case BigBannerAdPos::BOTTOMLEFT: BB->BigBannerAdPosition = BigBannerAdPosition; break;
        default: BB->BigBannerAdPosition = BigBannerPos::BOTTOMRIGHT; break;
    }
}

// --- Interstitial placements ------------------------------------------------

void MonetizationManager::servePlacement(Placement placement) {
    // Stored in a member because the fallback to the second network re-enters
    // PriorityInterstitialCheck(), which takes no argument and must find the same placement again.
    AdPlacement = placement;
    PriorityInterstitialCheck();
}

void MonetizationManager::ShowInterstitialMainMenuToLevel() {
    GameData& g = record();
    // With ShowCompaign and PlayButtonInstertial both on, chk makes the two alternate: it starts
    // true, so the first call shows the card, the second serves an interstitial and the third
    // shows the card again.
    if (g.ShowCompaign && chk) {
        chk = false;
        ShowCrossPromo();
    } else if (g.PlayButtonInstertial) {
        chk = true;
        servePlacement(Placement::MainMenuToLevel);
    }
}

void MonetizationManager::ShowInterstitialLevelToLoading() {
    if (record().LevelButtonInstertitial) servePlacement(Placement::LevelToLoading);
}

void MonetizationManager::ShowInterstitialMediationPauseBtn() {
    if (record().PauseButtonInstertial) servePlacement(Placement::Pause);
}

void MonetizationManager::ShowInterstitialMediationLevelComplete() {
    if (record().LevelCompleteInstertial) servePlacement(Placement::LevelComplete);
}

void MonetizationManager::ShowInterstitialMediationLevelFail() {
    if (record().LevelFailInstertial) servePlacement(Placement::LevelFail);
}

void MonetizationManager::ShowInterstitialMediationGamePlayToMainMenu() {
    GameData& g = record();
    // There is no alternation here: while GPtoMM is on, the card takes this placement on each call
    // and the interstitial flag is not looked at.
    if (g.GPtoMM) {
        ShowCrossPromo();
    } else if (g.MenuButtonInstertial) {
        servePlacement(Placement::GamePlayToMainMenu);
    }
}

// Looks up the network pair of the stored placement. It is both the first step of a placement and
// the nextTurn of kInterstitial, so the pair is read from the record afresh on each turn.
void MonetizationManager::PriorityInterstitialCheck() {
    const GameData& g = record();
    switch (AdPlacement) {
        case Placement::MainMenuToLevel:
            return PrioritySetting(g.FirstPriorityMainMenuToLevel, g.SecondPriorityMainMenuToLevel);
        case Placement::LevelToLoading:
            return PrioritySetting(g.FirstPriorityLevelToLoading, g.SecondPriorityLevelToLoading);
        case Placement::Pause: return PrioritySetting(g.FirstPriorityPause, g.SecondPriorityPause);
        case Placement::LevelComplete:
            return PrioritySetting(g.FirstPriorityLevelComplete, g.SecondPriorityLevelComplete);
        case Placement::LevelFail: return PrioritySetting(g.FirstPriorityLevelFail, g.SecondPriorityLevelFail);
        case Placement::GamePlayToMainMenu:
            return PrioritySetting(g.FirstPriorityGamePlayToMainMenu, g.SecondPriorityGamePlayToMainMenu);
    }
}

// What tells the two mediations apart: their own counter and network in
// turn, the adapters' calls, and where the next turn reads its pair.
struct MonetizationManager::AdKind {
    int32_t MonetizationManager::*counter;
    // Name of the network whose turn it is; mediate() writes it and showWith() reads it.
    std::optional<std::string> MonetizationManager::*priority;
    bool (AdmobMonetization::*admobLoaded)();
    void (AdmobMonetization::*admobShow)();
    bool (UnityMonetization::*unityLoaded)();
    void (UnityMonetization::*unityShow)();
    // Has to lead back to mediate() with the same kind, or the fallback would advance the other
    // mediation's counter.
    void (MonetizationManager::*nextTurn)();
};

// Values are matched to the AdKind members by position. The interstitial and rewarded counters
// have the same type, so swapping them would compile and let one mediation disturb the other.
const MonetizationManager::AdKind MonetizationManager::kInterstitial{
    &MonetizationManager::countInterstitialPriority, &MonetizationManager::Interstitialpriorirty,
    &AdmobMonetization::AdmobInterstitialLoaded,     &AdmobMonetization::ShowInterstitialAdmob,
    &UnityMonetization::UnityInterstitialLoaded,     &UnityMonetization::ShowInterstitialUnity,
    &MonetizationManager::PriorityInterstitialCheck,
};

const MonetizationManager::AdKind MonetizationManager::kRewarded{
    &MonetizationManager::countRewardedPriority, &MonetizationManager::Rewardedpriorirty,
    &AdmobMonetization::AdmobRewardedLoaded,     &AdmobMonetization::ShowRewardedVideoAdmob,
    &UnityMonetization::UnityRewardedLoaded,     &UnityMonetization::ShowRewardedVideoUnity,
    &MonetizationManager::PriorityRewarded,
};

// The interstitial counter is shared by the six placements and kept between
// calls: a stop on an absent name leaves it at 1 or 2 for the next placement
// to continue.
void MonetizationManager::mediate(const AdKind& kind, const std::optional<std::string>& first,
                                  const std::optional<std::string>& second) {
    int32_t& counter = this->*kind.counter;
    const int32_t c = counter;
    // Advanced before showWith(), which may re-enter this method through nextTurn and has to find
    // the next turn there. With the pair Admob and Unity and neither loaded, the counter goes 0 to
    // 1 for Admob, 1 to 2 for Unity, then 2 to 3, and the last branch sets it to 0 with no ad
    // shown. If Unity is loaded, showWith() sets it to 0 before showing.
    counter = c + 1;
    if (c == 0) {
        this->*kind.priority = first;
        showWith(kind);
    } else if (c == 1) {
        this->*kind.priority = second;
        showWith(kind);
    } else {
        // Both turns are used up: nothing is shown by this call, and the next one begins with the
        // first network again. This also ends the recursion.
        counter = 0;
    }
}

void MonetizationManager::showWith(const AdKind& kind) {
    // This refers to the member itself, which a nested turn overwrites, so it must not be read
    // after nextTurn returns.
    const std::optional<std::string>& network = this->*kind.priority;
    // An absent name ends the chain without touching the counter. A name other than the two below
    // does the same; the comparison is exact, including case.
    if (!network) return;
    if (*network == "Admob") {
        // A missing adapter counts as one without a loaded ad, so the turn passes on.
        if (AdmobV && (AdmobV.get()->*kind.admobLoaded)()) {
            // Cleared before the ad is shown, so that the next request starts with its first
            // network.
            this->*kind.counter = 0;
            (AdmobV.get()->*kind.admobShow)();
        } else {
            (this->*kind.nextTurn)();
        }
    } else if (*network == "Unity") {
        if (UnityV && (UnityV.get()->*kind.unityLoaded)()) {
            this->*kind.counter = 0;
            (UnityV.get()->*kind.unityShow)();
        } else {
            (this->*kind.nextTurn)();
        }
    }
}

void MonetizationManager::PrioritySetting(const std::optional<std::string>& FirstPriority,
                                          const std::optional<std::string>& SecondPriority) {
    mediate(kInterstitial, FirstPriority, SecondPriority);
}

// Tries the network chosen last without taking a new turn; the counter moves only if that network
// has no ad and the turn passes on, or is cleared if it has one.
void MonetizationManager::SwitchInterstitial() { showWith(kInterstitial); }

// --- Rewarded video -----------------------------------------------------------

void MonetizationManager::ShowRewardedVideoMediation() {
    if (record().RewardedVideoServer) PriorityRewarded();
}

// Rewarded videos have a single pair, so no placement has to be remembered. It is also the
// nextTurn of kRewarded, and the server flag is therefore checked once, in
// ShowRewardedVideoMediation(), and not on each turn.
void MonetizationManager::PriorityRewarded() {
    const GameData& g = record();
    mediate(kRewarded, g.FirstPriorityRewarded, g.SecondPriorityRewarded);
}

void MonetizationManager::SwitchRewarded() { showWith(kRewarded); }

// Fixed at 50 whatever the network reports; applied on the main loop, where
// the SDK stand-ins raise their events.
void MonetizationManager::RewardedVideoComplete() {
    // The GameManager's record is looked up at the time of the reward and preferred to the pointer
    // taken in awake(), which may refer to another record.
    GameData& g = GameManager::instance && GameManager::instance->Gdata ? *GameManager::instance->Gdata : record();
    g.Cash = engine::saturatingAdd(g.Cash, 50);
    // The label and the save come after the addition so that both follow the new amount: 100
    // becomes 150, and the label receives "150".
    if (onCashLabel) onCashLabel(std::to_string(g.Cash));
    if (PersistentDataManager::instance) PersistentDataManager::instance->SaveData();
}

// --- Banners -------------------------------------------------------------------

void MonetizationManager::ShowBanner(bool BannerCheck) {
    if (BannerCheck) PriorityBanner(record().FirstPriorityBanner);
    else DestroyBanner();
}

// No fallback for banners: the second banner network is never used.
void MonetizationManager::PriorityBanner(const std::optional<std::string>& priority) {
    if (!priority) return;
    if (*priority == "Admob" && AdmobV) AdmobV->ShowBanner();
    else if (*priority == "Unity" && UnityV) UnityV->ShowBanner();
}

// The network is read from the record again, not remembered from ShowBanner(), so
// FirstPriorityBanner has to keep its value between showing a banner and removing it.
void MonetizationManager::DestroyBanner() {
    const auto& p = record().FirstPriorityBanner;
    if (!p) return;
    if (*p == "Admob" && AdmobV) AdmobV->DestroyBanner();
    else if (*p == "Unity" && UnityV) UnityV->DestoryBanner();
}

// Called with a flag from the record when a screen opens, so a flag that is off also removes a big
// banner left by the screen before.
void MonetizationManager::ShowBigBanner(bool GdataCheck) {
    if (!BB) return;
    if (GdataCheck) BB->ShowBigBannerAd();
    else BB->HideBigBannerAd();
}

void MonetizationManager::HideBigBanner() {
    if (BB) BB->HideBigBannerAd();
}

}  // namespace game
