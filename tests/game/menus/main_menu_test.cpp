// The main menu: the first-run step, the name entry, the happiness refill
// and the leaderboard's hiding of the menu.
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "game/ads/monetization_manager.h"
#include "game/core/first_run.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_fixture.h"

namespace {
namespace keys = game::keys;

class MainMenuTest : public MenuTest {
protected:
    // A panel with its frame at `frameIndex` and content at `contentIndex`,
    // both at scale 0, hidden.
    engine::Object& panelObject(const std::string& name, int frameIndex = 0, int contentIndex = 0) {
        engine::Object& panel = world().create(name);
        for (int i = 0; i < frameIndex; ++i) panel.createChild("Decoration");
        engine::Object& frame = panel.createChild("Frame");
        frame.setLocalScale(0.f);
        for (int i = 0; i < contentIndex; ++i) frame.createChild("Header");
        frame.createChild("Content").setLocalScale(0.f);
        panel.setActive(false);
        return panel;
    }
    engine::Button& namedButton(const std::string& name) {
        engine::Object& o = world().create(name);
        o.createChild("Label").add<engine::Text>();
        return o.add<engine::Button>();
    }
};

TEST_F(MainMenuTest, FirstRunOpensTheNamePanelAndStoresTheStartingCash) {
    store().setInt(keys::SavedFirstRun, 0);
    auto& m = menu();
    m.NamePanel = panelObject("NamePanel");
    run(0.1);
    EXPECT_TRUE(m.NamePanel->activeSelf());
    EXPECT_EQ(m.Cash->text, "200");
    EXPECT_EQ(record().BusesUnlocked, 1);
    EXPECT_EQ(store().getInt(keys::SavedFirstRun), 1);
    EXPECT_EQ(store().getInt(keys::busSpeedKey(3)), 75);
    EXPECT_EQ(store().getInt(keys::busesOwnKey(0)), 1);
    // Saved at once, so a run killed now keeps the 200.
    const auto stored = game::parseGameData(store().getString(keys::GameData));
    ASSERT_TRUE(stored.record);
    EXPECT_EQ(stored.record->Cash, 200);

    // The rewarded video's credit reaches this label through the ad manager's hook.
    ASSERT_TRUE(game::MonetizationManager::onCashLabel);
    game::MonetizationManager::onCashLabel("250");
    EXPECT_EQ(m.Cash->text, "250");

    // The next visit of the menu does not pay again.
    m.object().destroy();
    run(0.1);
    menu_ = nullptr;
    auto& again = menu();
    run(0.1);
    EXPECT_EQ(again.Cash->text, "200");
}

TEST_F(MainMenuTest, EmptyNameIsRefusedAndSpacesAreKept) {
    auto& m = menu();
    m.NamePanel = panelObject("NamePanel");
    m.NameButton = namedButton("NameButton");
    m.Name = world().create("Name").add<engine::InputField>();
    run(0.1);
    m.OnChangeNameBtnCLick();
    run(0.7);
    m.SaveName();
    EXPECT_FALSE(store().hasKey(keys::GameData));
    run(0.7);
    EXPECT_TRUE(m.NamePanel->activeSelf()) << "the panel stays open";

    m.Name->text = "   ";
    m.SaveName();
    EXPECT_EQ(record().PlayerName, "   ");
    EXPECT_TRUE(record().SetPlayerName);
    EXPECT_EQ(m.NameButton->object().child(0)->get<engine::Text>()->text, "   ");
    run(0.7);
    EXPECT_FALSE(m.NamePanel->activeSelf());
}

TEST_F(MainMenuTest, RefillPriceFollowsTheAverageHappiness) {
    struct Case {
        int happiness;
        int price;
    };
    for (const Case c : {Case{95, 100}, Case{40, 1200}, Case{100, 0}}) {
        SCOPED_TRACE("AvgHappiness " + std::to_string(c.happiness));
        TearDown();
        SetUp();
        store().setInt(keys::AvgHappiness, c.happiness);
        auto& m = menu();
        m.ShopPanel = panelObject("ShopPanel");
        m.ShopHappinessText = world().create("Price").add<engine::Text>();
        m.ShopHappinessText->text = "...";
        run(0.1);
        record().Cash = c.price;

        m.OpenShop();
        m.RefillHappiness();  // the placeholder is still shown: nothing happens
        EXPECT_EQ(record().Cash, c.price);
        EXPECT_EQ(store().getInt(keys::AvgHappiness), c.happiness);

        run(0.7);
        EXPECT_EQ(m.ShopHappinessText->text, std::to_string(c.price));
        m.RefillHappiness();  // cash equal to the price is enough
        EXPECT_EQ(record().Cash, 0);
        EXPECT_EQ(store().getInt(keys::AvgHappiness), 100);
        EXPECT_FALSE(popupShown());
        run(0.7);
        EXPECT_FALSE(m.ShopPanel->activeSelf()) << "the refill closes the shop";
    }
}

TEST_F(MainMenuTest, RefillWithTooLittleCashOnlyShowsTheNotice) {
    store().setInt(keys::AvgHappiness, 40);
    auto& m = menu();
    m.ShopPanel = panelObject("ShopPanel");
    m.ShopHappinessText = world().create("Price").add<engine::Text>();
    run(0.1);
    record().Cash = 1199;
    m.OpenShop();
    run(0.7);
    m.RefillHappiness();
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(record().Cash, 1199);
    EXPECT_EQ(store().getInt(keys::AvgHappiness), 40);
}

TEST_F(MainMenuTest, LeaderBoardHidesAndRestoresExactlySixElements) {
    auto& m = menu();
    m.LeaderBoard = panelObject("LeaderBoard", 2, 1);
    m.WatchVideo = namedButton("WatchVideo");
    m.NameButton = namedButton("NameButton");
    m.ShopButton = namedButton("ShopButton");
    m.LikeButton = namedButton("LikeButton");
    m.Cashbtn = world().create("Cashbtn").add<engine::Image>();
    m.Bar = world().create("Bar");
    engine::Object& next = world().create("NextBus");  // a garage button, hidden in the menu
    next.setActive(false);
    m.NextBus = next;
    run(0.1);
    const std::vector<engine::Object*> six{&m.WatchVideo->object(), &m.NameButton->object(), &m.ShopButton->object(),
                                           &m.LikeButton->object(), &m.Cashbtn->object(), m.Bar.get()};

    m.OpenLeaderBoard();
    for (engine::Object* o : six) EXPECT_FALSE(o->activeSelf()) << o->name();
    run(1.3);
    engine::Object* frame = m.LeaderBoard->child(2);
    EXPECT_FLOAT_EQ(frame->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(frame->child(1)->localScale().x, 1.f);

    m.CLoseLeaderBoard();
    run(1.3);
    EXPECT_FALSE(m.LeaderBoard->activeSelf());
    for (engine::Object* o : six) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_FALSE(next.activeSelf());
}

}  // namespace
