/*
 * Records what a game asks of the two ad SDKs and lets a test or the console decide the outcome.
 * The SDK objects log requests in calls and look up the ready_ table; a show that passes that
 * check goes through present() into current_, the single slot for the ad on screen. finish(),
 * skip(), close() and fail() go through end(), which empties the slot and then runs the stored
 * handlers. command() turns console words into those calls or into setReady(). A full-screen AdMob
 * ad needs a load() before it can be shown, while Unity needs just the ready flag.
 */
#include "engine/ads_sdk/fake_networks.h"

#include <algorithm>

namespace engine::ads {
namespace {

// These words become part of the log lines that count() matches by prefix, so renaming one changes
// what callers must search for.
const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

}  // namespace

// Ads handed out outlive a fake that was replaced; they check it still exists.
class FakeFullScreen : public FullScreenAd {
public:
    FakeFullScreen(FakeAdNetworks& fake, std::weak_ptr<bool> alive, AdFormat format, std::string unit)
        : fake_(&fake), alive_(std::move(alive)), format_(format), unit_(std::move(unit)) {}

    void load(const AdRequest&) override {
        if (!live()) return;
        requested_ = true;
        fake_->calls.push_back(std::string("admob load ") + formatName(format_) + " " + unit_);
    }
    bool isLoaded() const override {
        // The ready flag is read at query time, so setReady() may come before or after load().
        // live() is tested first because ready() goes through fake_. load() does not reset used_,
        // so an ad object can be presented once and the next showing needs a new one.
        return live() && requested_ && !used_ && fake_->ready(Network::Admob, format_);
    }
    void show() override {
        if (!live()) return;
        // Logged before the check, so a test also sees a show request for an ad that was not
        // loaded, which otherwise has no effect.
        fake_->calls.push_back(std::string("admob show ") + formatName(format_) + " " + unit_);
        if (!isLoaded()) return;
        used_ = true;
        // Copies: the handlers may replace this ad while it is on screen.
        fake_->present({Network::Admob, format_, onUserEarnedReward, onAdClosed, {}});
    }

private:
    // The fake holds the sole shared_ptr to the token, so the weak one expires when the fake is
    // destroyed; fake_ must not be dereferenced after that.
    bool live() const { return !alive_.expired(); }
    FakeAdNetworks* fake_;
    std::weak_ptr<bool> alive_;
    AdFormat format_;
    std::string unit_;
    bool requested_ = false;
    bool used_ = false;
};

// Banner state lives in a record shared with admobBanners, so a test sees the view's changes
// through that list. The view co-owns the record and can still change it after the fake is gone;
// just the log needs the alive check.
class FakeBannerView : public BannerView {
public:
    FakeBannerView(FakeAdNetworks& fake, std::weak_ptr<bool> alive, std::shared_ptr<FakeAdNetworks::Banner> b)
        : fake_(&fake), alive_(std::move(alive)), banner_(std::move(b)) {}
    void load(const AdRequest&) override { banner_->loaded = true; note("load"); }
    void show() override { banner_->visible = true; note("show"); }
    void hide() override { banner_->visible = false; note("hide"); }

private:
    void note(const char* what) {
        if (!alive_.expired()) fake_->calls.push_back(std::string("admob banner ") + what + " " + banner_->adUnitId);
    }
    FakeAdNetworks* fake_;
    std::weak_ptr<bool> alive_;
    std::shared_ptr<FakeAdNetworks::Banner> banner_;
};

class FakeAdNetworks::Admob : public AdmobSdk {
public:
    Admob(FakeAdNetworks& fake, std::weak_ptr<bool> alive) : fake_(fake), alive_(std::move(alive)) {}
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unit) override {
        fake_.calls.push_back("admob create interstitial " + unit);
        return std::make_shared<FakeFullScreen>(fake_, alive_, AdFormat::Interstitial, unit);
    }
    std::shared_ptr<FullScreenAd> createRewardedAd(const std::string& unit) override {
        fake_.calls.push_back("admob create rewarded " + unit);
        return std::make_shared<FakeFullScreen>(fake_, alive_, AdFormat::Rewarded, unit);
    }
    std::shared_ptr<BannerView> createBannerView(const std::string& unit, int w, int h, AdmobPosition pos) override {
        // The position is logged as its enum number, so reordering AdmobPosition changes the
        // logged text.
        fake_.calls.push_back("admob create banner " + unit + " " + std::to_string(w) + "x" + std::to_string(h) +
                              " at " + std::to_string(static_cast<int>(pos)));
        auto b = std::make_shared<Banner>();
        b->adUnitId = unit;
        b->width = w;
        b->height = h;
        b->position = pos;
        fake_.admobBanners.push_back(b);
        return std::make_shared<FakeBannerView>(fake_, alive_, b);
    }

private:
    FakeAdNetworks& fake_;
    std::weak_ptr<bool> alive_;
};

// Holds a plain reference because the fake owns this object. Showing does not use up readiness: a
// placement stays ready until setReady() clears it.
class FakeAdNetworks::Unity : public UnityAdsSdk {
public:
    explicit Unity(FakeAdNetworks& fake) : fake_(fake) {}
    void initialize(const std::string& gameId) override {
        fake_.unityGameId = gameId;
        fake_.calls.push_back("unity initialize " + gameId);
    }
    bool isReady() const override { return fake_.ready(Network::Unity, AdFormat::Interstitial); }
    bool isReady(const std::string& placement) const override {
        return fake_.ready(Network::Unity, unityPlacementFormat(placement));
    }
    void show() override {
        fake_.calls.push_back("unity show");
        // No handlers are passed, so ending this ad clears the screen without telling the caller.
        if (isReady()) fake_.present({Network::Unity, AdFormat::Interstitial, {}, {}, {}});
    }
    void show(const std::string& placement, std::function<void(ShowResult)> onResult) override {
        fake_.calls.push_back("unity show " + placement);
        // A placement that is not ready reports Failed at once, inside this call, and leaves
        // whatever is on screen alone. A ready one keeps onResult until end() runs it.
        if (!isReady(placement)) {
            if (onResult) onResult(ShowResult::Failed);
            return;
        }
        fake_.present({Network::Unity, unityPlacementFormat(placement), {}, {}, std::move(onResult)});
    }
    void bannerSetPosition(UnityBannerPosition pos) override {
        fake_.unityBannerPosition = pos;
        fake_.calls.push_back("unity banner position " + std::to_string(static_cast<int>(pos)));
    }
    void bannerShow(const std::string& placement) override {
        fake_.calls.push_back("unity banner show " + placement);
        fake_.unityBannerVisible = true;
    }
    void bannerHide(bool destroy) override {
        fake_.calls.push_back(destroy ? "unity banner destroy" : "unity banner hide");
        fake_.unityBannerVisible = false;
    }

private:
    FakeAdNetworks& fake_;
};

namespace {
std::shared_ptr<bool> makeAlive() { return std::make_shared<bool>(true); }
}  // namespace

FakeAdNetworks::FakeAdNetworks() {
    // The token must exist before Admob is built, because Admob takes a weak reference to it and
    // hands that on to its ads.
    alive_ = makeAlive();
    admob_ = std::make_unique<Admob>(*this, alive_);
    unity_ = std::make_unique<Unity>(*this);
}
// Defined here, where Admob and Unity are complete types, because unique_ptr needs the whole class
// to delete it.
FakeAdNetworks::~FakeAdNetworks() = default;

AdmobSdk& FakeAdNetworks::admob() { return *admob_; }
UnityAdsSdk& FakeAdNetworks::unity() { return *unity_; }

void FakeAdNetworks::setReady(Network n, AdFormat f, bool r) {
    // The enum values are the indexes: Unity with Rewarded is ready_[1][1]. A new network or
    // format needs the array enlarged to match.
    ready_[static_cast<int>(n)][static_cast<int>(f)] = r;
}
bool FakeAdNetworks::ready(Network n, AdFormat f) const { return ready_[static_cast<int>(n)][static_cast<int>(f)]; }

int FakeAdNetworks::count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The placement's name decides: "video" is an interstitial, "bannerPlacement" a banner, and
// "rewardedVideo", like other unmatched names, a rewarded ad.
AdFormat FakeAdNetworks::unityPlacementFormat(const std::string& placement) {
    if (placement.empty() || placement == "video" || placement == "defaultPlacement") return AdFormat::Interstitial;
    std::string lower = placement;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("banner") != std::string::npos ? AdFormat::Banner : AdFormat::Rewarded;
}

bool FakeAdNetworks::end(bool watched, bool failed) {
    if (!current_) return false;
    // The ad is moved out and the slot emptied before a handler runs, so a handler may show the
    // next ad without it being wiped afterwards.
    OnScreen ad = std::move(*current_);
    current_.reset();
    if (ad.network == Network::Admob) {
        // The reward comes before the close, so the closed handler can already rely on it having
        // been given.
        if (watched && ad.format == AdFormat::Rewarded && ad.reward) ad.reward();
        if (ad.closed) ad.closed();
    } else if (ad.result) {
        ad.result(failed ? ShowResult::Failed : watched ? ShowResult::Finished : ShowResult::Skipped);
    }
    return true;
}

bool FakeAdNetworks::finish() { return end(true, false); }
bool FakeAdNetworks::skip() { return end(false, false); }
// An interstitial has nothing to earn, so closing it counts as watched and Unity reports Finished;
// a rewarded ad closed this way reports Skipped.
bool FakeAdNetworks::close() { return end(current_ && current_->format != AdFormat::Rewarded, false); }
// For an AdMob ad end() does not look at the failed flag, so the effect is that of skip(): closed
// without a reward.
bool FakeAdNetworks::fail() { return end(false, true); }

bool FakeAdNetworks::command(const std::vector<std::string>& w, std::string& reply) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    if (w.size() == 1) {
        const std::string verb = lower(w[0]);
        bool done = false;
        if (verb == "finish") done = finish();
        else if (verb == "skip") done = skip();
        else if (verb == "close") done = close();
        else if (verb == "fail") done = fail();
        else {
            reply = "unknown ads command: " + w[0];
            return false;
        }
        // False here means the verb was understood but there was no ad to end; the reply tells
        // this apart from an unknown command.
        reply = done ? "ok" : "no ad on screen";
        return done;
    }
    if (w.size() < 2 || w.size() > 3) {
        reply = "usage: ads admob|unity ready|notready [interstitial|rewarded|banner] | ads finish|skip|close";
        return false;
    }
    const std::string net = lower(w[0]), state = lower(w[1]);
    if (net != "admob" && net != "unity") {
        reply = "unknown network: " + w[0];
        return false;
    }
    if (state != "ready" && state != "notready") {
        reply = "expected ready or notready: " + w[1];
        return false;
    }
    const Network n = net == "admob" ? Network::Admob : Network::Unity;
    // Without a third word the command covers the three formats, so "unity ready" sets three
    // flags.
    std::vector<AdFormat> formats{AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner};
    if (w.size() == 3) {
        const std::string f = lower(w[2]);
        if (f == "interstitial") formats = {AdFormat::Interstitial};
        else if (f == "rewarded") formats = {AdFormat::Rewarded};
        else if (f == "banner") formats = {AdFormat::Banner};
        else {
            reply = "unknown format: " + w[2];
            return false;
        }
    }
    // Reached after the words have been checked, so a misspelt format changes no flag.
    for (AdFormat f : formats) setReady(n, f, state == "ready");
    reply = "ok";
    return true;
}

}  // namespace engine::ads
