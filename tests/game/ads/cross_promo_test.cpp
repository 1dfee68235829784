/*
 * Shows the cross-promotion card and drives it as a player would, through its buttons, its timers
 * and a scene change. The tests write the campaign fields straight into the shared record after a
 * start-up without a document, then call ShowCrossPromo(). A local server supplies pictures, good
 * and bad, for the download that runs one second after start-up. A decoded picture is kept in the
 * manager and used by cards shown later, while a refused one leaves the template's picture in
 * place.
 */
#include "engine/net/test_http_server.h"
#include "engine/net/test_pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/cross_promo_card.h"

namespace {

using ads_test::AdsFixture;

// The server is shared by the suite because its answers never change; the manager and the record
// are new for each test.
class CrossPromo : public AdsFixture {
protected:
    static void SetUpTestSuite() {
        server = new testing_support::TestHttpServer;
        // Width and height differ, 4 by 2, so swapping them would be noticed.
        server->serve("/picture.png", testing_support::makePng(4, 2, 10, 20, 30), 200, "image/png");
        server->serve("/garbage.png", "definitely not a png", 200, "image/png");
        server->serve("/picture.bmp", testing_support::makeBmp(4, 2, 10, 20, 30), 200, "image/bmp");
        server->serve("/picture.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"/>)", 200,
                      "image/svg+xml");
        // A body of a few kilobytes whose header claims 40000 x 40000, that is 1.6 billion pixels.
        // It stands for a file that is small to download but huge to decode.
        server->serve("/vast.png", testing_support::pngHeader(40000, 40000) + std::string(4096, '\0'), 200,
                      "image/png");
        // Ten bytes over 2 MiB, just past the limit the test expects.
        server->serve("/huge.bmp", std::string(2 * 1024 * 1024 + 10, 'x'), 200, "image/bmp");
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // Reaches the parts of the card by their position: 1 is the close button, 2 the download
    // button and 3 the campaign name. Reordering the card's children breaks these tests.
    engine::Object* panel(size_t i) const { return manager->NewCrossPromoCanvas->child(0)->child(i); }
    static testing_support::TestHttpServer* server;
};
testing_support::TestHttpServer* CrossPromo::server = nullptr;

TEST_F(CrossPromo, TheCloseButtonAppearsAfterFiveSecondsAndClosesTheCard) {
    startAgainst("");
    data().CompaignName = "Taxi Rush";
    manager->ShowCrossPromo();
    ASSERT_TRUE(manager->NewCrossPromoCanvas);
    EXPECT_EQ(panel(3)->get<engine::Text>()->text, "Taxi Rush");
    engine::Object* close = panel(1);
    // 294 frames stop just short of five seconds, and the 12 that follow reach 5.1 s.
    run(4.9f);
    EXPECT_FALSE(close->activeSelf());
    run(0.2f);
    EXPECT_TRUE(close->activeSelf());
    close->get<engine::Button>()->click();
    EXPECT_FALSE(manager->NewCrossPromoCanvas);
}

TEST_F(CrossPromo, TheDownloadButtonOpensOnlyWebAndStoreLinksAndLeavesTheCardOpen) {
    struct Case {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/taxi", true}, {"http://example.org/taxi", true}, {"market://details?id=taxi", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},    {"https://a.org/x y", false},
        {"", false},                        {"intent://x", false},
    };
    startAgainst("");
    std::vector<std::string> opened;
    // Stands in for the real link opener and records each link that got past the manager's check,
    // so nothing is opened during the test.
    manager->openLink = [&](const std::string& l) {
        opened.push_back(l);
        return true;
    };
    manager->ShowCrossPromo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        opened.clear();
        // The card was shown once, before the loop, so the button must read the address when
        // clicked and not when the card was made.
        data().CompaignURL = c.link;
        panel(2)->get<engine::Button>()->click();
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        EXPECT_TRUE(manager->NewCrossPromoCanvas);
    }
}

TEST_F(CrossPromo, ACardLeavesWithItsSceneAndALateTimerDoesNothing) {
    startAgainst("");
    data().CompaignName = "";
    manager->ShowCrossPromo();
    EXPECT_EQ(panel(3)->get<engine::Text>()->text, "");
    world.loadScene("LevelSelection");
    world.frame(1.f / 60);
    EXPECT_FALSE(manager->NewCrossPromoCanvas);
    // The manager outlives the scene change; only its card goes with the scene.
    EXPECT_TRUE(game::MonetizationManager::instance);
    run(5.5f);  // the close-button timer fires on a card that is gone
    EXPECT_EQ(countCards(), 0);
}

// Each run shows one card before the download and one after it, and compares the pictures they
// use.
TEST_F(CrossPromo, TheDownloadedPictureReplacesTheTemplatesOnLaterCards) {
    struct Run {
        const char* label;
        const char* path;
        bool decoded;
    };
    for (const Run& r : {Run{"a picture", "/picture.png", true}, Run{"not a picture", "/garbage.png", false},
                         Run{"over 2 MiB", "/huge.bmp", false}, Run{"a BMP", "/picture.bmp", false},
                         Run{"an SVG", "/picture.svg", false}, Run{"a 40000 x 40000 PNG", "/vast.png", false}}) {
        SCOPED_TRACE(r.label);
        // A new manager per run, so that a sprite decoded in one run can't be mistaken for the
        // result of the next.
        auto& m = freshManager();
        m.url = "";
        world.frame(1.f / 60);
        // Set after the first frame because start-up clears the advertising fields of the record,
        // and before the one-second timer that reads it.
        m.Gdata->CompaignImgUrl = server->url(r.path);

        m.ShowCrossPromo();  // before the picture: the template's own
        auto* early = m.img.get();
        ASSERT_TRUE(early);
        EXPECT_FALSE(early->overrideSprite);

        // Opened after the first card, so the warning counted below belongs to the download alone.
        engine::log::Capture log;
        // 70 frames are about 1.17 s. The loop after it gives the download real time to finish, up
        // to 500 rounds of 2 ms or more.
        for (int i = 0; i < 70; ++i) world.frame(1.f / 60);  // the 1 s timer
        for (int i = 0; i < 500 && world.routines().running() > 0; ++i) {
            world.frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        m.ShowCrossPromo();
        auto* later = m.img.get();
        ASSERT_TRUE(later);
        if (r.decoded) {
            ASSERT_TRUE(m.mySprite);
            EXPECT_EQ(m.mySprite->width, 4);
            EXPECT_EQ(m.mySprite->height, 2);
            EXPECT_EQ(later->overrideSprite, m.mySprite);
            EXPECT_EQ(log.count("warning:"), 0);
        } else {
            EXPECT_FALSE(m.mySprite);
            EXPECT_FALSE(later->overrideSprite);
            // After a refusal the card still has a picture to show, the template's own, and
            // exactly one warning explains why.
            EXPECT_TRUE(later->sprite);
            EXPECT_EQ(log.count("warning:"), 1);
        }
    }
}

TEST_F(CrossPromo, NoPictureAddressMeansNoDownload) {
    startAgainst("");
    // Long enough for the one-second timer to fire, yet no download routine may be running.
    run(1.2f);
    EXPECT_EQ(world.routines().running(), 0u);
    EXPECT_FALSE(manager->mySprite);
}

}  // namespace
