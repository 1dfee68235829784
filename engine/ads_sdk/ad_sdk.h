#pragma once
// Our stand-ins for the two ad networks' mobile SDKs: exactly the operations
// the game's adapters rely on, per network, behind interfaces. Two
// implementations: an offline demo network that draws its ads with engine/ui
// (the default), and a fake whose readiness and events a test or the script
// console controls (see fake_networks.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

/// An ad request; neither network gets targeting options from us.
struct AdRequest {};

/// AdMob's own position values.
enum class AdmobPosition : int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };
/// Unity Ads' own banner position values.
enum class UnityBannerPosition : int32_t {
    TopLeft = 0, TopCenter = 1, TopRight = 2, BottomLeft = 3, BottomCenter = 4, BottomRight = 5
};
/// The outcome a Unity Ads show reports, once.
enum class ShowResult { Finished, Skipped, Failed };

// --- AdMob -----------------------------------------------------------------

/// One interstitial or rewarded ad: loads one ad and shows it.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    /// Returns at once; loading continues in the background.
    virtual void load(const AdRequest& request) = 0;
    /// True only when show() would display an ad.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    /// Raised when the user dismisses the ad.
    std::function<void()> onAdClosed;
    /// Rewarded ads: raised when the video was watched far enough.
    std::function<void()> onUserEarnedReward;
};

/// A banner at an edge or corner, displayed once loaded.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    /// Visibility changes without a new load.
    virtual void show() = 0;
    virtual void hide() = 0;
};

class AdmobSdk {
public:
    virtual ~AdmobSdk() = default;
    virtual std::shared_ptr<FullScreenAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<FullScreenAd> createRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, int width, int height,
                                                         AdmobPosition position) = 0;
};

// --- Unity Ads -------------------------------------------------------------

class UnityAdsSdk {
public:
    virtual ~UnityAdsSdk() = default;
    virtual void initialize(const std::string& gameId) = 0;
    /// The default placement (interstitial).
    virtual bool isReady() const = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    /// The default placement; the outcome is not reported.
    virtual void show() = 0;
    /// The callback is called once with the outcome.
    virtual void show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
    virtual void bannerSetPosition(UnityBannerPosition position) = 0;
    virtual void bannerShow(const std::string& placementId) = 0;
    virtual void bannerHide(bool destroy) = 0;
};

// --- Selection -------------------------------------------------------------

/// Both networks of one implementation.
class AdNetworks {
public:
    virtual ~AdNetworks() = default;
    virtual AdmobSdk& admob() = 0;
    virtual UnityAdsSdk& unity() = 0;
};

class FakeAdNetworks;

/// The networks in use: the demo network unless a fake was selected (also
/// chosen at start-up with the environment variable TERMINUS_ADS=fake).
AdNetworks& networks();
/// Back to the offline demo network (a fresh one).
void useDemoNetworks();
/// Selects a fresh fake and returns it; the adapters' next SDK calls go to it.
FakeAdNetworks& useFakeNetworks();
/// The fake in use, or nullptr while the demo network is selected.
FakeAdNetworks* fakeNetworks();

/// The script console's `ads ...` command, given the words after "ads":
///   fake | demo                                      select the networks
///   admob|unity ready|notready [interstitial|rewarded|banner]   (fake only)
///   finish | skip | close | fail                     end the fake's ad on screen
/// False, with the reason in reply, when not understood.
bool consoleCommand(const std::vector<std::string>& words, std::string& reply);

/// Demo network settings, read when it is selected.
struct DemoSettings {
    /// Seconds of real frame time a load takes.
    float loadSeconds = 1.f;
};
DemoSettings& demoSettings();

}  // namespace engine::ads
