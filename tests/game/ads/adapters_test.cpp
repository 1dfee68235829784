/*
 * Runs the ad manager and its AdMob, Unity Ads and large banner adapters against a fake SDK that
 * records the calls it gets. Settings go from the manager to the adapters and from there to the
 * SDK, so the tests start the manager first, set what the fake reports as ready, call the
 * adapters, and then let the fake end the ad. Results are read from adapter fields, from the
 * fake's recorded calls, from the log and from the player's cash.
 */
#include "game/ads/ads_fixture.h"

namespace {

using ads_test::AdsFixture;
using engine::ads::AdFormat;
using engine::ads::AdmobPosition;
using engine::ads::Network;
using engine::ads::UnityBannerPosition;
using game::BannerAdPos;
using game::BigBannerAdPos;

class Adapters : public AdsFixture {};

TEST_F(Adapters, StartUpAddsThreeAdaptersWithTheirUnitsSizesAndPositions) {
    struct Run {
        bool testing;
        const char* interstitial;
        const char* banner;
        const char* big;
    };
    // With IsTesting on, the manager's own AdMob ids are passed over, and both banner sizes share
    // one test unit. The production run expects exactly the ids set on the manager below.
    const Run runs[] = {{true, "ca-app-pub-3940256099942544/1033173712", "ca-app-pub-3940256099942544/6300978111",
                         "ca-app-pub-3940256099942544/6300978111"},
                        {false, "prod-interstitial", "prod-banner", "prod-big"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.testing ? "IsTesting" : "production");
        auto& m = freshManager();
        m.IsTesting = r.testing;
        m.UnityId = "unity-prod";
        m.AdmobInterstitialId = "prod-interstitial";
        m.AdmobRewardedId = "prod-rewarded";
        m.AdmobBannerId = "prod-banner";
        m.BigBannerAdId = "prod-big";
        m.BannerAdPosition = BannerAdPos::TOPRIGHT;
        m.BigBannerAdPosition = BigBannerAdPos::TOPLEFT;
        m.url = "";
        // The fields above must be set before these frames, because the adapters are created and
        // given their values while the frames run.
        world.frame(1.f / 60);
        world.frame(1.f / 60);

        ASSERT_TRUE(m.AdmobV && m.UnityV && m.BB);
        const auto& comps = m.object().components();
        // The manager itself and the three adapters it added.
        EXPECT_EQ(comps.size(), 4u);
        EXPECT_EQ(m.AdmobV->AdmobInterstitialAd, r.interstitial);
        EXPECT_EQ(m.AdmobV->AdmobRewardedAd, r.testing ? "ca-app-pub-3940256099942544/5224354917" : "prod-rewarded");
        EXPECT_EQ(m.AdmobV->AdmobBannerAd, r.banner);
        EXPECT_EQ(m.BB->BigBannerAdId, r.big);
        // Unlike the AdMob units, the Unity id is the same in both runs: IsTesting does not
        // replace it.
        EXPECT_EQ(m.UnityV->UnityGameId, "unity-prod");
        EXPECT_EQ(fake->unityGameId, "unity-prod");  // initialised in the adapter's own start
        EXPECT_EQ(m.AdmobV->width, 320);
        EXPECT_EQ(m.AdmobV->height, 50);
        EXPECT_EQ(m.AdmobV->BannerAdPosition, BannerAdPos::TOPRIGHT);
        EXPECT_EQ(m.UnityV->BannerAdPosition, BannerAdPos::TOPRIGHT);
        EXPECT_EQ(m.BB->BigBannerAdPosition, BigBannerAdPos::TOPLEFT);
    }
}

TEST_F(Adapters, PositionsMapToEachSdksOwnValues) {
    struct Case {
        BannerAdPos game;
        AdmobPosition admob;
        UnityBannerPosition unity;
    };
    const Case cases[] = {
        {BannerAdPos::BOTTOM, AdmobPosition::Bottom, UnityBannerPosition::BottomCenter},
        {BannerAdPos::BOTTOMLEFT, AdmobPosition::BottomLeft, UnityBannerPosition::BottomLeft},
        {BannerAdPos::BOTTOMRIGHT, AdmobPosition::BottomRight, UnityBannerPosition::BottomRight},
        {BannerAdPos::TOP, AdmobPosition::Top, UnityBannerPosition::TopCenter},
        {BannerAdPos::TOPLEFT, AdmobPosition::TopLeft, UnityBannerPosition::TopLeft},
        {BannerAdPos::TOPRIGHT, AdmobPosition::TopRight, UnityBannerPosition::TopRight},
    };
    startAgainst("");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.game));
        manager->BannerAdPosition = c.game;
        // A position takes two steps: BannerPosition hands the game value to the adapters, and
        // LoadBanner turns it into each SDK's own value. Without the first, LoadBanner would work
        // from the previous case's position.
        manager->BannerPosition();
        manager->LoadBanner();
        EXPECT_EQ(manager->AdmobV->BannerAdPOSITIONS, c.admob);
        EXPECT_EQ(fake->unityBannerPosition, c.unity);
    }
    // The two SDKs number the same corner differently, so a value cast from one to the other would
    // put the banner in the wrong place.
    EXPECT_EQ(static_cast<int>(AdmobPosition::TopRight), 3);
    EXPECT_EQ(static_cast<int>(UnityBannerPosition::TopRight), 2);

    // Out of range: nothing changes and Unity Ads is not called.
    const size_t calls = fake->calls.size();
    // Both steps have their own range check. The manager's is tried first: the adapter keeps
    // TOPRIGHT, left by the last case above. As BannerPosition will not pass a 9 on, it is then
    // written straight into the adapters to reach the check in LoadBanner.
    manager->BannerAdPosition = static_cast<BannerAdPos>(9);
    manager->BannerPosition();
    EXPECT_EQ(manager->AdmobV->BannerAdPosition, BannerAdPos::TOPRIGHT);
    manager->AdmobV->BannerAdPosition = static_cast<BannerAdPos>(9);
    manager->UnityV->BannerAdPosition = static_cast<BannerAdPos>(9);
    manager->LoadBanner();
    EXPECT_EQ(manager->AdmobV->BannerAdPOSITIONS, AdmobPosition::TopRight);
    EXPECT_EQ(fake->calls.size(), calls);

    // The large banner: game value plus two; any other corner value becomes BOTTOMRIGHT.
    const std::pair<BigBannerAdPos, AdmobPosition> corners[] = {
        {BigBannerAdPos::TOPLEFT, AdmobPosition::TopLeft},
        {BigBannerAdPos::TOPRIGHT, AdmobPosition::TopRight},
        {BigBannerAdPos::BOTTOMLEFT, AdmobPosition::BottomLeft},
        {BigBannerAdPos::BOTTOMRIGHT, AdmobPosition::BottomRight},
        {static_cast<BigBannerAdPos>(7), AdmobPosition::BottomRight},
    };
    // For example, TOPRIGHT is 1 and becomes AdMob's 3, while 7 would become 9, which is no
    // corner, and so takes the fallback.
    for (const auto& [corner, sdk] : corners) {
        manager->BigBannerAdPosition = corner;
        manager->BigBannerPosition();
        manager->LoadBigBanner();
        EXPECT_EQ(manager->BB->BigBannerAdPOSITIONS, sdk);
    }
}

TEST_F(Adapters, AdMobKeepsAnInterstitialAndARewardedVideoLoading) {
    startAgainst("");
    auto& admob = *manager->AdmobV;
    // Before any request: not loaded, and a request is made.
    EXPECT_FALSE(admob.AdmobInterstitialLoaded());
    // Asking whether an ad is loaded has a side effect: with none requested yet, the question
    // itself creates and loads one. The count of one also shows that start-up had not done so.
    EXPECT_EQ(fake->count("admob create interstitial"), 1);
    EXPECT_EQ(fake->count("admob load interstitial"), 1);

    fake->setReady(Network::Admob, AdFormat::Interstitial, true);
    EXPECT_TRUE(admob.AdmobInterstitialLoaded());
    admob.ShowInterstitialAdmob();
    fake->close();  // dismissed: the next one starts loading
    EXPECT_EQ(fake->count("admob create interstitial"), 2);
    // Readiness in the fake is set per network and format, not per ad, so the replacement counts
    // as loaded without another setReady.
    EXPECT_TRUE(admob.AdmobInterstitialLoaded());

    fake->setReady(Network::Admob, AdFormat::Rewarded, true);
    admob.LoadRewardedVideoAdmob();
    ASSERT_TRUE(admob.AdmobRewardedLoaded());
    // Starting from zero makes the sum below exact: one reward gives 50, and paying on both the
    // watched and the closed event would give 100.
    data().Cash = 0;
    admob.ShowRewardedVideoAdmob();
    fake->finish();  // watched and closed: one reward, then a new video loads
    EXPECT_EQ(data().Cash, 50);
    EXPECT_EQ(fake->count("admob create rewarded"), 2);
}

TEST_F(Adapters, AnAdMobBannerIsCreatedOnceThenOnlyShownAndHidden) {
    startAgainst("");
    auto& admob = *manager->AdmobV;
    admob.ShowBanner();
    // Despite its name, DestroyBanner only hides the banner. The object is kept, which is why the
    // second ShowBanner needs no new one and no second load.
    admob.DestroyBanner();
    admob.ShowBanner();
    ASSERT_EQ(fake->admobBanners.size(), 1u);
    EXPECT_EQ(fake->count("admob banner load"), 1);
    EXPECT_TRUE(fake->admobBanners[0]->visible);
}

TEST_F(Adapters, UnityBannerRoutinesPollUntilTheBannerIsReady) {
    startAgainst("");
    auto& unity = *manager->UnityV;
    unity.ShowBanner();
    // Each call starts a waiting routine of its own, and a second call does not replace the first.
    // Neither shows anything during the two seconds without a banner; once it is ready, both do so
    // within 0.6 seconds, hence the count of two.
    unity.ShowBanner();
    run(2.f);
    EXPECT_EQ(fake->count("unity banner show"), 0);
    fake->setReady(Network::Unity, AdFormat::Banner, true);
    run(0.6f);
    EXPECT_EQ(fake->count("unity banner show"), 2);
    EXPECT_TRUE(fake->unityBannerVisible);
    unity.DestoryBanner();
    EXPECT_FALSE(fake->unityBannerVisible);
    EXPECT_EQ(exact("unity banner hide"), 1);
}

TEST_F(Adapters, UnityShowResultsAreLoggedOrRewarded) {
    startAgainst("");
    auto& unity = *manager->UnityV;
    data().Cash = 0;
    unity.ShowRewardedVideoUnity();  // not ready: skipped without a message
    EXPECT_EQ(fake->count("unity show"), 0);
    fake->setReady(Network::Unity, AdFormat::Rewarded, true);
    engine::log::Capture log;
    unity.ShowRewardedVideoUnity();
    // Each show is ended before the next begins, so every outcome belongs to one video. Being
    // ready was set once and serves all three shows.
    fake->skip();
    unity.ShowRewardedVideoUnity();
    fake->fail();
    unity.ShowRewardedVideoUnity();
    fake->finish();
    EXPECT_EQ(log.count("The ad was skipped before reaching the end."), 1);
    EXPECT_EQ(log.count("error: The ad failed to be shown."), 1);
    // Three videos were shown but only the finished one pays; the skipped and the failed one leave
    // the cash at zero.
    EXPECT_EQ(data().Cash, 50);
}

}  // namespace
