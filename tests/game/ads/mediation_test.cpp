/*
 * Checks how the manager chooses between AdMob, Unity Ads and the promotion card for each
 * placement. The tests set switches and priority names in the shared record, set which fake
 * network is ready, call a Show method and read the outcome from the fake's call log.
 * Interstitials share one priority counter across placements, so the result of one call can depend
 * on how the one before it ended. The rewarded tests also follow the money: a finished video
 * raises Cash and stores the record, a skipped one does neither.
 */
#include "game/ads/ads_fixture.h"

namespace {

using ads_test::AdsFixture;
using engine::ads::AdFormat;
using engine::ads::Network;
using Text = std::optional<std::string>;

// Starts with every ad switch off and the load methods already called, so a test turns on only
// what it needs.
class Mediation : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        startAgainst("");  // no document: the test sets the switches itself
        manager->LoadInterstitialMediation();
        manager->LoadBigBanner();
        manager->LoadBanner();
        manager->LoadRewardedVideoMediation();
    }
    // These totals run over the whole test and include what SetUp caused, so tests with several
    // rounds compare the values before and after a call.
    int admobRequests() const { return fake->count("admob create interstitial"); }
    int admobShows() const { return fake->count("admob show interstitial"); }
    int unityShows() const { return exact("unity show"); }
};

// One row: the two names and which networks are ready, then the changes expected from a single
// Show call.
struct PairCase {
    const char* label;
    Text first, second;
    bool admobReady, unityReady;
    int admobShown, unityShown;
    // AdMob interstitials requested during the Show call itself. Trying AdMob while it isn't
    // loaded asks for a new one, so the pair (Admob, Admob) asks twice.
    int newAdmobRequests;
    // Zero after an ad was shown or both known networks were tried. An unusable name leaves the
    // counter where it stopped: 1 for the first name, 2 for the second.
    int counterAfter;
};

TEST_F(Mediation, ThePriorityPairPicksTheFirstReadyNetwork) {
    const PairCase cases[] = {
        {"first ready", "Admob", "Unity", true, true, 1, 0, 0, 0},
        {"AdMob not loaded, Unity ready", "Admob", "Unity", false, true, 0, 1, 1, 0},
        {"Unity not ready, AdMob ready", "Unity", "Admob", true, false, 1, 0, 0, 0},
        {"nothing loaded on (Admob, Admob)", "Admob", "Admob", false, false, 0, 0, 2, 0},
        {"empty first name stops at 1", "", "Unity", true, true, 0, 0, 0, 1},
        {"absent first name stops at 1", std::nullopt, "Unity", true, true, 0, 0, 0, 1},
        {"unknown second name stops at 2", "Admob", "admob", false, true, 0, 0, 1, 2},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The last rows leave the counter at 1 or 2, which would otherwise change the outcome of
        // the row after them.
        manager->countInterstitialPriority = 0;
        fake->setReady(Network::Admob, AdFormat::Interstitial, c.admobReady);
        fake->setReady(Network::Unity, AdFormat::Interstitial, c.unityReady);
        manager->LoadInterstitialMediation();  // a fresh AdMob interstitial for each case
        data().PauseButtonInstertial = true;
        data().FirstPriorityPause = c.first;
        data().SecondPriorityPause = c.second;
        // Taken after the load above, so that the request made while preparing the row isn't
        // counted as one made by the Show call.
        const int requests = admobRequests(), admob = admobShows(), unity = unityShows();

        manager->ShowInterstitialMediationPauseBtn();
        EXPECT_EQ(admobShows() - admob, c.admobShown);
        EXPECT_EQ(unityShows() - unity, c.unityShown);
        EXPECT_EQ(admobRequests() - requests, c.newAdmobRequests);
        EXPECT_EQ(manager->countInterstitialPriority, c.counterAfter);
        EXPECT_EQ(manager->AdPlacement, game::MonetizationManager::WhichAdPlacementCall::Pause);
        // Ends the ad of this row, if there was one, before the next row prepares its own.
        fake->close();
    }
}

// Pins down that the counter belongs to the manager and not to a placement: a call that stops
// half-way changes what the next placement does.
TEST_F(Mediation, TheSharedCounterCarriesOverToTheNextPlacement) {
    fake->setReady(Network::Admob, AdFormat::Interstitial, true);
    fake->setReady(Network::Unity, AdFormat::Interstitial, true);
    data().PauseButtonInstertial = data().LevelCompleteInstertial = data().LevelFailInstertial = true;
    data().FirstPriorityPause = "";
    data().SecondPriorityPause = "Unity";
    data().FirstPriorityLevelComplete = "Admob";
    data().SecondPriorityLevelComplete = "Unity";

    // Left at 1: the next placement goes straight to its own second network.
    manager->ShowInterstitialMediationPauseBtn();
    EXPECT_EQ(manager->countInterstitialPriority, 1);
    manager->ShowInterstitialMediationLevelComplete();
    // AdMob is ready and first in this pair, yet Unity is shown because the counter already stood
    // at 1. The successful show then puts it back to 0.
    EXPECT_EQ(unityShows(), 1);
    EXPECT_EQ(admobShows(), 0);
    EXPECT_EQ(manager->countInterstitialPriority, 0);
    fake->close();

    // Left at 2: the next placement resets the counter and shows nothing, the one after works.
    data().FirstPriorityLevelFail = "Unity";
    data().SecondPriorityLevelFail = std::nullopt;
    // Unity fails as the first network, which moves the counter to 1, and the absent second name
    // moves it to 2.
    fake->setReady(Network::Unity, AdFormat::Interstitial, false);
    manager->ShowInterstitialMediationLevelFail();
    EXPECT_EQ(manager->countInterstitialPriority, 2);
    fake->setReady(Network::Unity, AdFormat::Interstitial, true);
    manager->ShowInterstitialMediationLevelComplete();
    EXPECT_EQ(manager->countInterstitialPriority, 0);
    // Still the one show from the first half: this call was spent on resetting the counter.
    EXPECT_EQ(unityShows() + admobShows(), 1);
    manager->ShowInterstitialMediationLevelComplete();
    EXPECT_EQ(admobShows(), 1);
}

// Relies on SetUp having left every switch off. Comparing the length of the call log catches any
// contact with a network, not just shows.
TEST_F(Mediation, SwitchesOffMeanNothingIsAsked) {
    const size_t before = fake->calls.size();
    manager->ShowInterstitialMainMenuToLevel();
    manager->ShowInterstitialLevelToLoading();
    manager->ShowInterstitialMediationPauseBtn();
    manager->ShowInterstitialMediationLevelComplete();
    manager->ShowInterstitialMediationLevelFail();
    manager->ShowInterstitialMediationGamePlayToMainMenu();
    manager->ShowRewardedVideoMediation();
    EXPECT_EQ(fake->calls.size(), before);
    EXPECT_EQ(countCards(), 0);
    // A visit that shows nothing must not use up the card's turn.
    EXPECT_TRUE(manager->chk);
}

// chk says whose turn it is: true for the card, false for the interstitial.
TEST_F(Mediation, TheLevelSelectionAlternatesCardAndInterstitial) {
    struct Run {
        const char* label;
        bool showCompaign, playButton;
        std::vector<char> expected;  // per visit: 'c' card, 'i' interstitial, '-' nothing
    };
    // In the second run the turn passes to the interstitial after the first card. Its switch is
    // off, so the turn never comes back and later visits show nothing.
    const Run runs[] = {
        {"both on", true, true, {'c', 'i', 'c', 'i', 'c'}},
        {"card only", true, false, {'c', '-', '-'}},
        {"interstitial only", false, true, {'i', 'i', 'i'}},
    };
    fake->setReady(Network::Admob, AdFormat::Interstitial, true);
    for (const Run& r : runs) {
        SCOPED_TRACE(r.label);
        // The run before may have ended on the interstitial's turn, so each run is put back to the
        // card's.
        manager->chk = true;
        data().ShowCompaign = r.showCompaign;
        data().PlayButtonInstertial = r.playButton;
        data().FirstPriorityMainMenuToLevel = "Admob";
        std::vector<char> seen;
        for (size_t visit = 0; visit < r.expected.size(); ++visit) {
            const int cardsBefore = countCards(), shownBefore = admobShows();
            manager->ShowInterstitialMainMenuToLevel();
            // Decided from the change in each count during this visit; a card is looked for first.
            seen.push_back(countCards() > cardsBefore ? 'c' : admobShows() > shownBefore ? 'i' : '-');
            manager->CloseCrossPromo();
            fake->close();  // the closed event requests the next interstitial
        }
        EXPECT_EQ(seen, r.expected);
    }
}

// There is no alternation here: while GPtoMM is on, the interstitial stays unused although it is
// ready and switched on. Turning GPtoMM off brings it up on the very next return.
TEST_F(Mediation, GPtoMMShowsTheCardOnEveryReturnFromALevel) {
    fake->setReady(Network::Admob, AdFormat::Interstitial, true);
    data().GPtoMM = true;
    data().MenuButtonInstertial = true;
    data().FirstPriorityGamePlayToMainMenu = "Admob";
    for (int i = 0; i < 3; ++i) {
        manager->ShowInterstitialMediationGamePlayToMainMenu();
        manager->CloseCrossPromo();
        world.frame(1.f / 60);
    }
    EXPECT_EQ(admobShows(), 0);
    data().GPtoMM = false;
    manager->ShowInterstitialMediationGamePlayToMainMenu();
    EXPECT_EQ(admobShows(), 1);
}

// Each video pays 50, so 30 becomes 80 and then 130, with one save and one label update per video.
// Both networks must end in the same payment.
TEST_F(Mediation, TwoWatchedVideosPayOneHundredAndSaveTwice) {
    struct Run {
        const char* label;
        Text first;
        Network network;
    };
    for (const Run& r : {Run{"Unity Ads", "Unity", Network::Unity}, Run{"AdMob", "Admob", Network::Admob}}) {
        SCOPED_TRACE(r.label);
        data().RewardedVideoServer = true;
        data().FirstPriorityRewarded = r.first;
        data().Cash = 30;
        saves = 0;
        std::vector<std::string> labels;
        // Set again in each run so that it writes to that run's own list.
        manager->onCashLabel = [&](const std::string& t) { labels.push_back(t); };
        fake->setReady(r.network, AdFormat::Rewarded, true);
        for (int i = 0; i < 2; ++i) {
            manager->ShowRewardedVideoMediation();
            // Stops here if no video came up, since finishing one would then mean nothing.
            ASSERT_TRUE(fake->showing());
            fake->finish();
        }
        EXPECT_EQ(data().Cash, 130);
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(labels, (std::vector<std::string>{"80", "130"}));
        EXPECT_EQ(manager->countRewardedPriority, 0);
        // Takes this network out of play so that it can't serve the next run.
        fake->setReady(r.network, AdFormat::Rewarded, false);
    }
}

TEST_F(Mediation, RewardNearTheCashLimitStopsThere) {
    // Ten below the largest 32-bit int. Adding the full 50 would overflow, so the payment has to
    // be cut to the 10 that fit.
    data().Cash = 2147483647 - 10;
    manager->RewardedVideoComplete();
    EXPECT_EQ(data().Cash, 2147483647);
}

TEST_F(Mediation, ASkippedVideoPaysNothingAndAMissingMenuLabelIsSkipped) {
    data().RewardedVideoServer = true;
    data().FirstPriorityRewarded = "Unity";
    data().SecondPriorityRewarded = "Admob";
    data().Cash = 10;
    fake->setReady(Network::Unity, AdFormat::Rewarded, true);
    engine::log::Capture log;
    manager->ShowRewardedVideoMediation();
    // A skip ends the video without the reward: Cash stays at 10, nothing is stored and one info
    // line is logged.
    fake->skip();
    EXPECT_EQ(data().Cash, 10);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(log.count("info: The ad was skipped before reaching the end."), 1);

    // Unity not ready, AdMob watched: falls back; no label hook set, still paid and saved.
    fake->setReady(Network::Unity, AdFormat::Rewarded, false);
    // Now only the second priority can serve, so the 50 paid here, from 10 to 60, shows that the
    // fallback worked.
    fake->setReady(Network::Admob, AdFormat::Rewarded, true);
    manager->ShowRewardedVideoMediation();
    fake->finish();
    EXPECT_EQ(data().Cash, 60);
    EXPECT_EQ(saves, 1);
}

// The banner call looks at FirstPriorityBanner each time and keeps no note of which network is
// showing. Changing the priority while a banner is up therefore leaves that banner visible until
// its network is first again.
TEST_F(Mediation, HidingTheSmallBannerTouchesOnlyTheFirstPriorityNetwork) {
    fake->setReady(Network::Unity, AdFormat::Banner, true);
    data().FirstPriorityBanner = "Admob";
    manager->ShowBanner(true);
    // Also guards the index used below.
    ASSERT_EQ(fake->admobBanners.size(), 1u);
    data().FirstPriorityBanner = "Unity";
    manager->ShowBanner(true);
    EXPECT_TRUE(fake->unityBannerVisible);

    manager->ShowBanner(false);
    EXPECT_FALSE(fake->unityBannerVisible);
    EXPECT_TRUE(fake->admobBanners[0]->visible);

    data().FirstPriorityBanner = "Admob";
    manager->ShowBanner(false);
    EXPECT_FALSE(fake->admobBanners[0]->visible);
    data().FirstPriorityBanner = "Chartboost";  // no network: nothing happens
    const size_t before = fake->calls.size();
    manager->ShowBanner(true);
    manager->ShowBanner(false);
    EXPECT_EQ(fake->calls.size(), before);
}

// No banner priority is set in this test; the large banner goes to AdMob regardless.
TEST_F(Mediation, TheLargeBannerIsAlwaysAdMob) {
    manager->ShowBigBanner(true);
    ASSERT_EQ(fake->admobBanners.size(), 1u);
    // The same banner object is followed through hiding and showing. The count at the end confirms
    // it was reused and not created again.
    const auto& big = *fake->admobBanners[0];
    EXPECT_EQ(big.width, 300);
    EXPECT_EQ(big.height, 250);
    EXPECT_EQ(big.position, engine::ads::AdmobPosition::BottomRight);
    manager->ShowBigBanner(false);
    EXPECT_FALSE(big.visible);
    manager->ShowBigBanner(true);
    EXPECT_TRUE(big.visible);
    // Has the same effect as ShowBigBanner(false).
    manager->HideBigBanner();
    EXPECT_FALSE(big.visible);
    EXPECT_EQ(fake->admobBanners.size(), 1u);
}

}  // namespace
