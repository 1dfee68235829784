#pragma once
// The test fake of both ad networks: nothing loads by itself; the test (or
// the script console) says which ads are ready and ends the ad on screen.
//
//   auto& fake = engine::ads::useFakeNetworks();
//   fake.setReady(Network::Unity, AdFormat::Rewarded, true);
//   ... the game shows a rewarded video ...
//   fake.finish();   // or skip(), close()
//
// Console form: `ads admob|unity ready|notready [interstitial|rewarded|banner]`
// and `ads finish|skip|close|fail` (see command()).
#include <optional>
#include <string>
#include <vector>

#include "engine/ads_sdk/ad_sdk.h"

namespace engine::ads {

enum class Network { Admob, Unity };
enum class AdFormat { Interstitial, Rewarded, Banner };

class FakeAdNetworks : public AdNetworks {
public:
    FakeAdNetworks();
    ~FakeAdNetworks() override;

    AdmobSdk& admob() override;
    UnityAdsSdk& unity() override;

    // Control
    void setReady(Network network, AdFormat format, bool ready);
    bool ready(Network network, AdFormat format) const;
    /// The full-screen ad on screen, if any.
    bool showing() const { return current_.has_value(); }
    /// Watched to the end, then dismissed (reward, then closed / finished).
    bool finish();
    /// Dismissed before the end (closed without reward / skipped).
    bool skip();
    /// Dismissed: an interstitial closes, a rewarded video counts as skipped.
    bool close();
    /// Unity Ads only: the show failed.
    bool fail();
    /// Runs one console command given as words after "ads"; false and a reply
    /// saying why when it is not understood.
    bool command(const std::vector<std::string>& words, std::string& reply);

    // What the SDKs were asked, one line per call, for tests:
    //   "admob create interstitial UNIT", "admob load interstitial UNIT",
    //   "admob show rewarded UNIT", "admob create banner UNIT 320x50 at 3",
    //   "admob banner show UNIT", "unity initialize ID", "unity show rewardedVideo",
    //   "unity banner position 2", "unity banner show bannerPlacement", "unity banner hide"
    std::vector<std::string> calls;
    int count(const std::string& prefix) const;

    // Banner state
    struct Banner {
        std::string adUnitId;
        int width = 0, height = 0;
        AdmobPosition position = AdmobPosition::Bottom;
        bool loaded = false;   // a load was requested
        bool visible = true;   // shown (AdMob views are visible unless hidden)
    };
    /// Every AdMob banner view created, in order.
    std::vector<std::shared_ptr<Banner>> admobBanners;
    std::optional<UnityBannerPosition> unityBannerPosition;
    bool unityBannerVisible = false;
    std::string unityGameId;

    /// Which kind of ad a Unity Ads placement id holds.
    static AdFormat unityPlacementFormat(const std::string& placementId);

private:
    friend class FakeFullScreen;
    struct OnScreen {
        Network network;
        AdFormat format;
        std::function<void()> reward, closed;
        std::function<void(ShowResult)> result;
    };
    void present(OnScreen ad) { current_ = std::move(ad); }
    bool end(bool watched, bool failed);

    class Admob;
    class Unity;
    // Ads handed out check this token: they may outlive a replaced fake.
    std::shared_ptr<bool> alive_;
    std::unique_ptr<Admob> admob_;
    std::unique_ptr<Unity> unity_;
    bool ready_[2][3] = {};
    std::optional<OnScreen> current_;
};

}  // namespace engine::ads
