/*
 * Simulates both ad networks offline by drawing labelled banners and full-screen cards into the
 * current World. The two adapters share one Stage, which holds a queue of delayed jobs and at most
 * one open card. A behaviour on the Stage's root object ticks it each frame, and those ticks
 * finish loads, run the reward countdown and reveal the Close button. An ad has to finish its load
 * before showing it has an effect; the end of a card is then reported through the callbacks handed
 * over with it.
 */
#include "engine/ads_sdk/demo_networks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine::ads {

// Above every screen of the game, the cross-promotion card included.
constexpr int kDemoSortOrder = 1000;

// --- The stage: the demo's clock and its on-screen parts --------------------

class DemoAdNetworks::Stage : public std::enable_shared_from_this<Stage> {
public:
    // One delayed call. left is the remaining time in seconds, lowered by each tick; zero or less
    // means due.
    struct Job {
        float left;
        std::weak_ptr<void> owner;  // the job is dropped once its owner is gone
        std::function<void()> fn;
    };

    void after(float seconds, std::weak_ptr<void> owner, std::function<void()> fn) {
        // The root carries the clock that ticks this queue, so it has to exist for the job to come
        // due. Without a World the job is still queued and waits until a later call can build the
        // root.
        ensure();
        jobs_.push_back({seconds, std::move(owner), std::move(fn)});
    }

    // Real frame time: ads run while the game is paused or out of focus.
    void tick(float dt) {
        // Due jobs are moved out before any of them runs, because a job may call after(), and
        // growing jobs_ would invalidate the iterator of this loop.
        std::vector<Job> due;
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            it->left -= dt;
            // Ownership is tested before the time, so a job whose owner has gone is dropped even
            // when it is due in this very tick.
            if (it->owner.expired()) {
                it = jobs_.erase(it);
            } else if (it->left <= 0.f) {
                due.push_back(std::move(*it));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
        // The owner is checked again because an earlier job of the same batch may have released
        // it.
        for (auto& j : due)
            if (!j.owner.expired()) j.fn();
        if (card_) tickCard(dt);
    }

    Object* root() const { return root_.get(); }

    Object* ensure();

    /// A labelled rectangle at an anchor of the screen (x, y in 0..1).
    Ref<Object> makeBanner(const std::string& label, int w, int h, Vec2 anchor) {
        Object* r = ensure();
        if (!r) return {};
        Object& b = r->createChild("Banner " + label);
        auto& rect = b.add<Rect>();
        rect.size = {static_cast<float>(w), static_cast<float>(h)};
        rect.pivot = anchor;
        // The anchor doubles as the pivot, so the banner touches its edge and stays inside the
        // canvas. Anchor (1, 1) puts the banner's top right corner at the canvas's top right
        // corner.
        b.setLocalPosition({(anchor.x - 0.5f) * kCanvasWidth, (anchor.y - 0.5f) * kCanvasHeight, 0.f});
        b.add<Image>().color = Color::rgb(250, 235, 160);
        Object& t = b.createChild("Label");
        t.add<Rect>().size = rect.size;
        // Moves the label from the pivot back to the banner's middle: for 320x50 at anchor (1, 1)
        // the offset is (-160, -25).
        t.setLocalPosition({(0.5f - anchor.x) * w, (0.5f - anchor.y) * h, 0.f});
        auto& text = t.add<Text>();
        text.set(lang::msg("Ad \u00b7 {0}", label));
        text.color = colors::black;
        // A third of the height within limits: 50 gives 16, 30 gives 14 rather than 10, and 250
        // gives 28 rather than 83.
        text.fontSize = std::clamp(h / 3, 14, 28);
        // Starts hidden; the caller decides when it appears.
        b.setActive(false);
        return b;
    }

    /// Covers the screen until closed; end(watched) reports how it ended.
    void presentFullScreen(const std::string& network, bool rewarded, std::function<void()> onReward,
                           std::function<void(bool watched)> onEnd);

private:
    // State of the open full-screen ad. skip stays empty for an ad without a reward, hence the
    // checks before its use, and watched turns true only once a rewarded countdown has run out.
    struct Card {
        Ref<Object> object;
        Ref<Object> close, skip;
        Ref<Text> countdown;
        bool rewarded = false;
        bool watched = false;
        float elapsed = 0.f;
        std::function<void()> onReward;
        std::function<void(bool)> onEnd;
    };

    // Advances the open card. A rewarded ad counts down, then swaps Skip for Close and grants the
    // reward; a plain ad just gets its Close button after a delay.
    void tickCard(float dt) {
        Card& c = *card_;
        c.elapsed += dt;
        if (!c.object) {  // gone with the world
            card_.reset();
            return;
        }
        if (c.rewarded && !c.watched) {
            const float left = kDemoRewardedSeconds - c.elapsed;
            if (left > 0.f) {
                // Rounded up, so 4.2 s left reads 5 and the text never shows 0 while time remains.
                if (c.countdown) c.countdown->set(lang::msg("Reward in {0} s", std::to_string(static_cast<int>(std::ceil(left)))));
                return;
            }
            // Set before the callback, so later ticks skip this branch and the reward is raised
            // once per card.
            c.watched = true;
            if (c.countdown) c.countdown->text = lang::N_("Reward earned");
            if (c.skip) c.skip->setActive(false);
            if (c.close) c.close->setActive(true);
            if (c.onReward) c.onReward();
            return;
        }
        if (!c.rewarded && c.elapsed >= kDemoCloseAfterSeconds && c.close && !c.close->activeSelf())
            c.close->setActive(true);
    }

    // Closes the card, gives the focus back to the game and then reports the outcome. Does nothing
    // when no card is open.
    void endCard(bool watched) {
        if (!card_) return;
        // The card is taken out of card_ before the callback runs, so onEnd may present another ad
        // without this call wiping it afterwards.
        Card c = std::move(*card_);
        card_.reset();
        if (c.object) c.object->destroy();
        if (auto* w = World::currentOrNull()) w->setFocus(true);
        if (c.onEnd) c.onEnd(watched);
    }

    Ref<Object> root_;
    std::vector<Job> jobs_;
    std::optional<Card> card_;
};

namespace {

// Ticks the stage once a frame with the unscaled frame time.
class DemoClock : public Behaviour {
public:
    // Weak because the root object can outlive the networks that made it; update() then does
    // nothing.
    std::weak_ptr<DemoAdNetworks::Stage> stage;
    void update() override {
        if (auto s = stage.lock()) s->tick(world().time().unscaledDeltaTime);
    }
};

// Builds a button with a centred caption under parent. The caller attaches the listener and sets
// the visibility.
Object& makeButton(Object& parent, const std::string& name, const std::string& label, Vec2 size, Vec3 at) {
    Object& b = parent.createChild(name);
    b.add<Rect>().size = size;
    b.setLocalPosition(at);
    b.add<Image>().color = Color::rgb(60, 60, 70);
    b.add<Button>();
    Object& t = b.createChild("Text");
    t.add<Rect>().size = size;
    t.add<Text>().text = label;
    return b;
}

}  // namespace

// Returns the root of everything drawn here, building it on first use and again if the former one
// has gone. Null when there is no World, which callers have to check. The root is kept across
// scenes so that the clock and pending loads survive a scene change.
Object* DemoAdNetworks::Stage::ensure() {
    if (root_) return root_.get();
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    Object& r = w->create("AdsDemo");
    r.keepAcrossScenes();
    r.add<Rect>().size = {kCanvasWidth, kCanvasHeight};
    r.setPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0.f});
    r.add<Canvas>().sortOrder = kDemoSortOrder;
    r.add<DemoClock>().stage = weak_from_this();
    root_ = r;
    return &r;
}

// Builds the card and takes the focus from the game; tickCard() and the button listeners carry it
// on from there. The callbacks are stored with the card and run later, not during this call.
void DemoAdNetworks::Stage::presentFullScreen(const std::string& network, bool rewarded,
                                             std::function<void()> onReward, std::function<void(bool)> onEnd) {
    Object* r = ensure();
    if (!r) return;
    // The replaced ad ends as not watched, and its onEnd runs before the new card is built.
    if (card_) endCard(false);  // one full-screen ad at a time

    Object& card = r->createChild("Advertisement");
    card.add<Rect>().size = {kCanvasWidth, kCanvasHeight};
    card.add<Image>().color = Color::rgb(18, 20, 28);  // also swallows clicks meant for the game
    card.add<ui::FocusScope>();                         // and keeps the keyboard's highlight

    auto label = [&](const std::string& name, const std::string& text, float y, int size) -> Text& {
        Object& o = card.createChild(name);
        o.add<Rect>().size = {900.f, 80.f};
        o.setLocalPosition({0.f, y, 0.f});
        auto& t = o.add<Text>();
        t.text = text;
        t.fontSize = size;
        return t;
    };
    label("Title", lang::N_("Advertisement"), 200.f, 56).bold = true;
    label("Network", "", 110.f, 32).set(lang::msg("{0} demo ad", network));
    Text& countdown = label("Countdown", "", 0.f, 36);
    if (rewarded) countdown.set(lang::msg("Reward in {0} s", std::string("5")));

    Card c;
    c.object = card;
    c.countdown = countdown;
    c.rewarded = rewarded;
    c.onReward = std::move(onReward);
    c.onEnd = std::move(onEnd);
    Object& close = makeButton(card, "Close", "X", {80.f, 80.f}, {580.f, 300.f, 0.f});
    // Revealed by tickCard(), after the delay for a plain ad or after the reward for a rewarded
    // one.
    close.setActive(false);
    c.close = close;
    std::weak_ptr<Stage> self = weak_from_this();
    close.get<Button>()->addListener([self] {
        // A plain ad closed here counts as watched; a rewarded one does so only if its countdown
        // finished. The weak reference keeps the button from prolonging the Stage's life.
        if (auto s = self.lock()) s->endCard(s->card_ && (!s->card_->rewarded || s->card_->watched));
    });
    if (rewarded) {
        Object& skip = makeButton(card, "Skip", lang::N_("Skip"), {160.f, 60.f}, {520.f, -300.f, 0.f});
        skip.get<Button>()->addListener([self] {
            if (auto s = self.lock()) s->endCard(false);
        });
        c.skip = skip;
    }
    card_ = std::move(c);
    // As on a phone: the ad takes the focus from the game until it closes.
    r->world().setFocus(false);
}

// --- AdMob ----------------------------------------------------------------

namespace {

// An AdMob ad good for one show per load. Its queued job and card callbacks hold it weakly, so
// once the game drops the ad, its events are no longer raised.
class DemoFullScreen : public FullScreenAd, public std::enable_shared_from_this<DemoFullScreen> {
public:
    DemoFullScreen(std::shared_ptr<DemoAdNetworks::Stage> stage, bool rewarded)
        : stage_(std::move(stage)), rewarded_(rewarded) {}

    void load(const AdRequest&) override {
        // A new load withdraws the ad held so far, so isLoaded() is false until the job runs.
        loaded_ = false;
        std::weak_ptr<DemoFullScreen> self = weak_from_this();
        stage_->after(demoSettings().loadSeconds, self, [self] {
            if (auto s = self.lock()) s->loaded_ = true;
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        // Spent before presenting, so another show() needs another load().
        loaded_ = false;
        std::weak_ptr<DemoFullScreen> self = weak_from_this();
        stage_->presentFullScreen(
            "AdMob", rewarded_,
            [self] {
                if (auto s = self.lock(); s && s->onUserEarnedReward) s->onUserEarnedReward();
            },
            [self](bool) {
                // Raised however the card ended, watched or not; a reward, if earned, came
                // earlier.
                if (auto s = self.lock(); s && s->onAdClosed) s->onAdClosed();
            });
    }

private:
    std::shared_ptr<DemoAdNetworks::Stage> stage_;
    bool rewarded_;
    bool loaded_ = false;
};

// Maps a position to screen fractions, x from 0 at the left to 1 at the right and y from 0 at the
// bottom to 1 at the top.
Vec2 anchorOf(AdmobPosition p) {
    switch (p) {
        case AdmobPosition::Top: return {0.5f, 1.f};
        case AdmobPosition::Bottom: return {0.5f, 0.f};
        case AdmobPosition::TopLeft: return {0.f, 1.f};
        case AdmobPosition::TopRight: return {1.f, 1.f};
        case AdmobPosition::BottomLeft: return {0.f, 0.f};
        case AdmobPosition::BottomRight: return {1.f, 0.f};
    }
    // Reached for a value outside the enumerators, such as one cast from an integer; it falls back
    // to bottom centre.
    return {0.5f, 0.f};
}

Vec2 anchorOf(UnityBannerPosition p) {
    switch (p) {
        case UnityBannerPosition::TopLeft: return {0.f, 1.f};
        case UnityBannerPosition::TopCenter: return {0.5f, 1.f};
        case UnityBannerPosition::TopRight: return {1.f, 1.f};
        case UnityBannerPosition::BottomLeft: return {0.f, 0.f};
        case UnityBannerPosition::BottomCenter: return {0.5f, 0.f};
        case UnityBannerPosition::BottomRight: return {1.f, 0.f};
    }
    return {0.5f, 0.f};
}

// A banner whose visibility and load state are tracked apart, so show() and hide() may come before
// the load is done. After an early hide(), the finished load creates the view but leaves it
// inactive.
class DemoBanner : public BannerView, public std::enable_shared_from_this<DemoBanner> {
public:
    DemoBanner(std::shared_ptr<DemoAdNetworks::Stage> stage, std::string label, int w, int h, Vec2 anchor)
        : stage_(std::move(stage)), label_(std::move(label)), w_(w), h_(h), anchor_(anchor) {}

    void load(const AdRequest&) override {
        std::weak_ptr<DemoBanner> self = weak_from_this();
        stage_->after(demoSettings().loadSeconds, self, [self] {
            if (auto s = self.lock()) {
                s->loaded_ = true;
                s->refresh();
            }
        });
    }
    void show() override {
        visible_ = true;
        refresh();
    }
    void hide() override {
        visible_ = false;
        refresh();
    }

private:
    void refresh() {
        if (!loaded_) return;
        // Built on the first refresh after loading; the Ref stays empty without a World, and a
        // later refresh tries again.
        if (!view_) view_ = stage_->makeBanner(label_, w_, h_, anchor_);
        if (view_) view_->setActive(visible_);
    }
    std::shared_ptr<DemoAdNetworks::Stage> stage_;
    std::string label_;
    int w_, h_;
    Vec2 anchor_;
    bool loaded_ = false;
    bool visible_ = true;
    Ref<Object> view_;
};

}  // namespace

class DemoAdNetworks::Admob : public AdmobSdk {
public:
    explicit Admob(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string&) override {
        return std::make_shared<DemoFullScreen>(stage_, false);
    }
    std::shared_ptr<FullScreenAd> createRewardedAd(const std::string&) override {
        return std::make_shared<DemoFullScreen>(stage_, true);
    }
    std::shared_ptr<BannerView> createBannerView(const std::string&, int w, int h, AdmobPosition pos) override {
        return std::make_shared<DemoBanner>(stage_, "AdMob " + std::to_string(w) + "x" + std::to_string(h), w, h,
                                            anchorOf(pos));
    }

private:
    std::shared_ptr<Stage> stage_;
};

// --- Unity Ads --------------------------------------------------------------

// Unity Ads keeps its own ads ready: every placement is ready a load time
// after initialisation and again a load time after each show.
class DemoAdNetworks::Unity : public UnityAdsSdk {
public:
    // The token stands in as job owner, since this class does not derive from
    // enable_shared_from_this.
    explicit Unity(std::shared_ptr<Stage> stage) : stage_(std::move(stage)), token_(std::make_shared<int>(0)) {}

    void initialize(const std::string&) override {
        // Repeated calls must not queue the first loads again.
        if (initialized_) return;
        initialized_ = true;
        refill(kInterstitial);
        refill(kRewarded);
        refill(kBanner);
    }
    bool isReady() const override { return ready_[kInterstitial]; }
    bool isReady(const std::string& placement) const override { return ready_[slot(placement)]; }
    void show() override {
        if (!ready_[kInterstitial]) return;
        consume(kInterstitial);
        stage_->presentFullScreen("Unity Ads", false, {}, {});
    }
    void show(const std::string& placement, std::function<void(ShowResult)> onResult) override {
        const int s = slot(placement);
        if (!ready_[s]) {
            if (onResult) onResult(ShowResult::Failed);
            return;
        }
        // Marks the placement unready and starts its next load before the ad appears, so the
        // reload runs while the card is open.
        consume(s);
        const bool rewarded = s == kRewarded;
        stage_->presentFullScreen("Unity Ads", rewarded, {}, [onResult, rewarded](bool watched) {
            // A plain ad reports Finished however it ended; a rewarded one reports Skipped unless
            // its countdown ran out.
            if (onResult) onResult(!rewarded || watched ? ShowResult::Finished : ShowResult::Skipped);
        });
    }
    void bannerSetPosition(UnityBannerPosition p) override {
        anchor_ = anchorOf(p);
        if (banner_) banner_.reset();  // drawn again at the new place on the next show
    }
    void bannerShow(const std::string&) override {
        // Showing a banner does not consume it, so it stays ready from the first load on.
        if (!ready_[kBanner]) return;
        if (!banner_) banner_ = stage_->makeBanner("Unity Ads 320x50", 320, 50, anchor_);
        if (banner_) banner_->setActive(true);
    }
    void bannerHide(bool destroy) override {
        if (!banner_) return;
        banner_->setActive(false);
        // Without destroy the hidden object is kept, and the next bannerShow() just turns it on
        // again.
        if (destroy) {
            banner_->destroy();
            banner_.reset();
        }
    }

private:
    enum { kInterstitial = 0, kRewarded = 1, kBanner = 2 };
    // Sorts a placement name into one of the three slots, ignoring case: "Banner_Top" goes to the
    // banner, "video" to the interstitial and "rewardedVideo" to the rewarded slot. Any other
    // non-empty name counts as rewarded too.
    static int slot(const std::string& placement) {
        std::string lower = placement;
        // The unsigned char parameter matters, as tolower() is undefined for negative values other
        // than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("banner") != std::string::npos) return kBanner;
        return lower.empty() || lower == "video" ? kInterstitial : kRewarded;
    }
    void consume(int s) {
        ready_[s] = false;
        refill(s);
    }
    void refill(int s) {
        // Captures a bare this, which holds only because the Stage drops the job once token_ has
        // died with the adapter.
        stage_->after(demoSettings().loadSeconds, token_, [this, s] { ready_[s] = true; });
    }
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<int> token_;  // jobs die with this adapter
    bool initialized_ = false;
    bool ready_[3] = {};
    Vec2 anchor_{0.5f, 0.f};
    Ref<Object> banner_;
};

// Both adapters copy stage_, so it must be declared ahead of them in the class: members are
// initialised in declaration order.
DemoAdNetworks::DemoAdNetworks()
    : stage_(std::make_shared<Stage>()),
      admob_(std::make_unique<Admob>(stage_)),
      unity_(std::make_unique<Unity>(stage_)) {}
// Defined here, where the nested classes are complete, as destroying them through smart pointers
// requires.
DemoAdNetworks::~DemoAdNetworks() = default;

AdmobSdk& DemoAdNetworks::admob() { return *admob_; }
UnityAdsSdk& DemoAdNetworks::unity() { return *unity_; }
// Null until a load or a show has built the root; asking does not create it.
Object* DemoAdNetworks::stage() const { return stage_->root(); }

}  // namespace engine::ads
