#pragma once
// The ad manager: the one place where the game asks for ads. Run-wide.
// Reads its deployment settings (assets/ads/settings.json) when created; a
// caller may override `url` (the --config-url option) before its start-up,
// which adds the three network adapters, downloads the configuration
// document into the record and, 1 s later, fetches the cross-promotion
// picture. The document is fetched on a worker thread while the world holds
// its time (frames keep coming, nothing advances), so everything timed from
// the start-up sees the record filled, as if the first frame had waited.
//
// Hooks for other screens, on the manager itself (a new manager starts
// with none):
//   onCashLabel  the main menu sets it while it is on screen, to a function
//     writing the text into its cash label (MainMenuHandler.Cash); the
//     reward calls it with the new cash as a decimal number. Unset: the
//     label update is skipped.
//   openLink     the system opener (browser or store), set where the
//     run-wide objects are made; called only with http, https and market
//     links. Unset: nothing opens.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/ads/ad_config.h"
#include "game/ads/ad_positions.h"
#include "game/ads/ad_settings.h"
#include "game/core/flow_events.h"
#include "game/core/game_data.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class AdmobMonetization;
class UnityMonetization;
class BigBannerAd;

class MonetizationManager : public FlowListener {
public:
    static inline engine::Instance<MonetizationManager> instance;

    /// Writes the cash label of the main menu (see above).
    std::function<void(const std::string& text)> onCashLabel;
    /// Opens an address with the system (see above); true when it was handed over.
    std::function<bool(const std::string& link)> openLink;

    using BannerAdPos = game::BannerAdPos;
    using BigBannerAdPos = game::BigBannerAdPos;
    enum class WhichAdPlacementCall : int32_t {
        MainMenuToLevel = 0, LevelToLoading = 1, Pause = 2, LevelComplete = 3, LevelFail = 4, GamePlayToMainMenu = 5
    };

    /// The configuration document read by member name; every member starts absent.
    struct ServerDataAds {
#define TERMINUS_DECLARE_MEMBER(name) std::optional<std::string> name;
        TERMINUS_SERVER_DATA_ADS_FIELDS(TERMINUS_DECLARE_MEMBER)
#undef TERMINUS_DECLARE_MEMBER
        /// Members matched by exact name; a member that is not a string is absent.
        static ServerDataAds fromJson(const nlohmann::json& object);
    };

    std::string url;
    GameData* Gdata = nullptr;
    int32_t countInterstitialPriority = 0;
    int32_t countRewardedPriority = 0;
    std::optional<std::string> Interstitialpriorirty;
    std::optional<std::string> Rewardedpriorirty;
    bool chk = true;
    engine::Ref<AdmobMonetization> AdmobV;
    engine::Ref<UnityMonetization> UnityV;
    engine::Ref<BigBannerAd> BB;
    std::string UnityId;
    std::string AdmobInterstitialId, AdmobRewardedId, AdmobBannerId;
    BannerAdPos BannerAdPosition = BannerAdPos::BOTTOM;
    int32_t BannerWidth = 320, BannerHeight = 50;
    std::string BigBannerAdId;
    int32_t BigBannerWidth = 300, BigBannerHeight = 250;
    BigBannerAdPos BigBannerAdPosition = BigBannerAdPos::BOTTOMRIGHT;
    WhichAdPlacementCall AdPlacement = WhichAdPlacementCall::MainMenuToLevel;
    bool IsTesting = false;
    std::string InterstitialTestID = "ca-app-pub-3940256099942544/1033173712";
    std::string RewardedTestID = "ca-app-pub-3940256099942544/5224354917";
    std::string BannerTestID = "ca-app-pub-3940256099942544/6300978111";
    std::string BigBannerTestID = "ca-app-pub-3940256099942544/6300978111";

    // Cross-promotion
    /// Builds a card from the template in the current scene.
    std::function<engine::Object&(engine::World&)> CrossPromoCanvas;
    engine::Ref<engine::Object> NewCrossPromoCanvas;
    engine::SpriteRef TextureForDownloadImage;
    engine::SpriteRef mySprite;
    engine::Ref<engine::Image> img;

    /// Request limits of the configuration and picture downloads (settings).
    engine::net::HttpLimits configLimits = engine::net::textLimits();
    engine::net::HttpLimits pictureLimits = engine::net::pictureLimits();

    /// The deployment settings read when the manager was created.
    const AdSettings& settings() const { return settings_; }
    /// The game's store page, for the main menu's rate-us button.
    const std::string& rateUsUrl() const { return settings_.RateUsUrl; }
    /// Applies deployment settings to the fields (done from the shipped file in awake).
    void applySettings(const AdSettings& settings);

    // Preparation (the splash screen, 2 s after it starts)
    void LoadInterstitialMediation();
    void LoadBigBanner();
    void LoadBanner();
    void LoadRewardedVideoMediation();

    // Placements
    void ShowInterstitialMainMenuToLevel();
    void ShowInterstitialLevelToLoading();
    void ShowInterstitialMediationPauseBtn();
    void ShowInterstitialMediationLevelComplete();
    void ShowInterstitialMediationLevelFail();
    void ShowInterstitialMediationGamePlayToMainMenu();
    void ShowRewardedVideoMediation();
    void RewardedVideoComplete();

    // Banners
    void ShowBanner(bool BannerCheck);
    void DestroyBanner();
    void ShowBigBanner(bool GdataCheck);
    void HideBigBanner();

    // Steps
    void PriorityInterstitialCheck();
    void PrioritySetting(const std::optional<std::string>& FirstPriority,
                         const std::optional<std::string>& SecondPriority);
    void SwitchInterstitial();
    void PriorityRewarded();
    void SwitchRewarded();
    void PriorityBanner(const std::optional<std::string>& priority);
    void BannerPosition();
    void BigBannerPosition();

    // Remote configuration
    /// Downloads the document from `url` and fills the 38 advertising fields
    /// (blocking; the start-up runs the same download on a worker).
    void GdataInititalizationFromServer();
    /// Fills the 38 advertising fields from a document read into a record.
    void fillAdvertisingFields(const ServerDataAds& d);

    // Cross-promotion
    void DownloadImage();
    engine::Routine DownloadImageProcess();
    /// True while the downloaded campaign picture decodes on its worker.
    bool PictureDecoding() const { return pictureDecoding_->load(std::memory_order_acquire); }
    void ShowCrossPromo();
    void ActiveCloseButton();
    void CloseCrossPromo();
    void DownloadButton();

    void awake() override;
    void start() override;
    void onApplicationQuit() override;

    // What the flow announces: the splash's steps and the loading screen.
    void splashStep(SplashStep step, const GameData& record) override;
    void sceneOpened(std::string_view name, const GameData& record) override;

private:
    /// What differs between the interstitial and the rewarded mediation.
    struct AdKind;
    static const AdKind kInterstitial;
    static const AdKind kRewarded;
    /// One turn of the mediation: the first network of the pair, then the
    /// second; a network without a loaded ad passes the turn on.
    void mediate(const AdKind& kind, const std::optional<std::string>& first,
                 const std::optional<std::string>& second);
    void showWith(const AdKind& kind);

    void servePlacement(WhichAdPlacementCall placement);
    void configurationApplied();
    GameData& record() const;
    AdSettings settings_;
    std::shared_ptr<engine::net::BackgroundGet> configDownload_;
    // Set by the picture's worker between its download and the end of its decode.
    std::shared_ptr<std::atomic<bool>> pictureDecoding_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace game
