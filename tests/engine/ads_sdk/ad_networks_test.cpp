/*
 * Exercises the demo ad network through the frames of a world and the fake one through console
 * commands, checking readiness, callbacks and what stands on screen. The network in use is shared
 * by the whole process and reached through networks(), so the fixture installs the demo one before
 * and after each of its tests. Those tests step the world to just before or just after a time
 * limit, then click the buttons of the card. The fake network needs no world: a command makes an
 * ad ready and another one finishes it.
 */
#include <gtest/gtest.h>

#include "engine/ads_sdk/demo_networks.h"
#include "engine/ads_sdk/fake_networks.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Keeps every focus change in order, so comparing the whole list also catches a change reported
// twice.
struct FocusProbe : Behaviour {
    std::vector<bool> heard;
    void onApplicationFocus(bool f) override { heard.push_back(f); }
};

// The demo network on a paused game: its clock is the real frame time.
class DemoNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        // With a load of one second, 0.9 s is too short and 1.1 s is enough; the waits in the
        // tests rest on this.
        demoSettings().loadSeconds = 1.f;
        useDemoNetworks();
        world.loadStartScene();
        probe = &world.create("probe").add<FocusProbe>();
        // At this scale 1.1 s of frames advance the game's time by about 0.0001 s, so a network
        // counting scaled time would not finish loading within a test.
        world.time().timeScale = 0.0001f;
    }
    void run(float seconds) {
        // The cast cuts off fractions, so half a frame is added to keep a product just below a
        // whole number from losing a frame: 0.9 s is 54 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.frame(1.f / 60);
    }
    // Null when another network is installed or the demo one has no stage yet, so tests assert it
    // before reaching for a child.
    Object* card() const {
        auto* demo = dynamic_cast<DemoAdNetworks*>(&networks());
        return demo && demo->stage() ? demo->stage()->findChild("Advertisement") : nullptr;
    }
    void TearDown() override { useDemoNetworks(); }

    World world;
    FocusProbe* probe = nullptr;
    // The member exists only for its initialiser, which registers a scene before SetUp loads the
    // start scene. It must stay declared after `world`, as members are initialised in that order.
    int registered = [this] {
        world.registerScene("S", [](World&) {});
        return 0;
    }();
};

TEST_F(DemoNetwork, AnInterstitialLoadsShowsALabelledCardAndTakesTheFocusUntilClosed) {
    auto ad = networks().admob().createInterstitial("unit");
    int closed = 0;
    ad->onAdClosed = [&] { ++closed; };
    ad->load({});
    run(0.9f);
    EXPECT_FALSE(ad->isLoaded());
    run(0.2f);
    ASSERT_TRUE(ad->isLoaded());

    ad->show();
    ASSERT_TRUE(card());
    EXPECT_EQ(probe->heard, std::vector<bool>{false});
    EXPECT_EQ(card()->findChild("Title")->get<Text>()->text, "Advertisement");
    EXPECT_NE(card()->findChild("Network")->get<Text>()->text.find("AdMob"), std::string::npos);
    Object* close = card()->findChild("Close");
    // Counted from show(), the button is still hidden at 2.9 s and present at 3.1 s, which puts
    // its delay between the two.
    run(2.9f);
    EXPECT_FALSE(close->activeSelf());
    run(0.2f);
    ASSERT_TRUE(close->activeSelf());
    close->get<Button>()->click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(ad->isLoaded());  // one load, one show
}

TEST_F(DemoNetwork, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Run {
        const char* label;
        bool skip;
        int rewards;
        ShowResult unityResult;
    };
    // Each case goes through AdMob and then Unity. A skipped ad still reports its closing once,
    // but gives no reward, or Skipped in Unity's result.
    for (const Run r : {Run{"watched", false, 1, ShowResult::Finished}, Run{"skipped", true, 0, ShowResult::Skipped}}) {
        SCOPED_TRACE(r.label);
        auto ad = networks().admob().createRewardedAd("unit");
        int rewards = 0, closed = 0;
        ad->onUserEarnedReward = [&] { ++rewards; };
        ad->onAdClosed = [&] { ++closed; };
        ad->load({});
        run(1.1f);
        ad->show();
        ASSERT_TRUE(card());
        if (r.skip) {
            run(2.f);
            card()->findChild("Skip")->get<Button>()->click();
        } else {
            // Past five seconds the video counts as watched, and the card is left by Close instead
            // of Skip.
            run(5.1f);
            card()->findChild("Close")->get<Button>()->click();
        }
        EXPECT_EQ(rewards, r.rewards);
        EXPECT_EQ(closed, 1);

        auto& unity = networks().unity();
        unity.initialize("game");
        run(1.1f);
        ASSERT_TRUE(unity.isReady("rewardedVideo"));
        std::vector<ShowResult> results;
        unity.show("rewardedVideo", [&](ShowResult s) { results.push_back(s); });
        // Showing uses up the loaded ad at once, before it is closed.
        EXPECT_FALSE(unity.isReady("rewardedVideo"));
        if (r.skip) {
            card()->findChild("Skip")->get<Button>()->click();
        } else {
            run(5.1f);
            card()->findChild("Close")->get<Button>()->click();
        }
        EXPECT_EQ(results, std::vector<ShowResult>{r.unityResult});
    }
}

TEST_F(DemoNetwork, BannersAreDrawnAtTheirCornerWithTheirSizeOnceLoaded) {
    auto banner = networks().admob().createBannerView("unit", 300, 250, AdmobPosition::TopRight);
    banner->load({});
    run(1.1f);
    auto* demo = dynamic_cast<DemoAdNetworks*>(&networks());
    Object* view = nullptr;
    // The search is by the start of the name: rfind with position 0 can match only there.
    for (Object* c : demo->stage()->children())
        if (c->name().rfind("Banner", 0) == 0) view = c;
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->activeSelf());
    auto* rect = view->get<Rect>();
    // The view's upper right corner must coincide with the canvas's, which shows the position,
    // while the size below stays the 300 by 250 asked for.
    EXPECT_FLOAT_EQ(rect->worldMax().x, kCanvasWidth);
    EXPECT_FLOAT_EQ(rect->worldMax().y, kCanvasHeight);
    EXPECT_FLOAT_EQ(rect->scaledSize().x, 300.f);
    EXPECT_FLOAT_EQ(rect->scaledSize().y, 250.f);
    banner->hide();
    EXPECT_FALSE(view->activeSelf());
    banner->show();
    EXPECT_TRUE(view->activeSelf());
}

TEST(FakeNetworks, TheConsoleCommandsDriveReadinessAndTheAdOnScreen) {
    std::string reply;
    useDemoNetworks();
    EXPECT_FALSE(consoleCommand({"admob", "ready"}, reply));  // the demo network takes no orders
    ASSERT_TRUE(consoleCommand({"fake"}, reply));
    ASSERT_TRUE(fakeNetworks());
    FakeAdNetworks& fake = *fakeNetworks();
    // Naming a format makes only that one ready, as the interstitial below shows; without a format
    // the command reaches the banner too.
    EXPECT_TRUE(fake.command({"admob", "ready", "rewarded"}, reply));
    EXPECT_TRUE(fake.ready(Network::Admob, AdFormat::Rewarded));
    EXPECT_FALSE(fake.ready(Network::Admob, AdFormat::Interstitial));
    EXPECT_TRUE(fake.command({"unity", "ready"}, reply));
    EXPECT_TRUE(fake.ready(Network::Unity, AdFormat::Banner));
    EXPECT_TRUE(fake.command({"unity", "notready", "banner"}, reply));
    EXPECT_FALSE(fake.ready(Network::Unity, AdFormat::Banner));
    // In turn an unknown network, an unknown state, an unknown format and an unknown command.
    for (auto bad : std::vector<std::vector<std::string>>{{"facebook", "ready"}, {"admob", "maybe"},
                                                          {"admob", "ready", "native"}, {"dance"}}) {
        EXPECT_FALSE(fake.command(bad, reply));
        EXPECT_FALSE(reply.empty());
    }

    auto ad = networks().admob().createRewardedAd("u");
    int rewards = 0, closed = 0;
    ad->onUserEarnedReward = [&] { ++rewards; };
    ad->onAdClosed = [&] { ++closed; };
    ad->load({});
    // No waiting between load and show: the rewarded format was made ready by the command above.
    ad->show();
    EXPECT_TRUE(fake.showing());
    EXPECT_TRUE(consoleCommand({"finish"}, reply));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(fake.command({"close"}, reply));  // nothing on screen
    // Going back to the demo network also leaves later tests in this process without the fake one.
    EXPECT_TRUE(consoleCommand({"demo"}, reply));
    EXPECT_FALSE(fakeNetworks());
}

}  // namespace
