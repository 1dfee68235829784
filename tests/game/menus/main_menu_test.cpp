// The main menu: the first-run step, the name entry, the happiness refill
// and the leaderboard's hiding of the menu.
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "game/ads/monetization_manager.h"
#include "game/core/first_run.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/garage/rim_holder.h"
#include "game/menus/menu_fixture.h"
#include "game/core/popup.h"

namespace {
namespace keys = game::keys;

// Builds the objects a menu scene would supply. A test wires just the fields it uses, so the menu
// has to tolerate the references left unset.
class MainMenuTest : public MenuTest {
protected:
    // A panel with its frame at `frameIndex` and content at `contentIndex`,
    // both at scale 0, hidden; the content grows on its own when `twoStage`.
    engine::Object& panelObject(const std::string& name, int frameIndex = 0, int contentIndex = 0,
                                bool twoStage = true) {
        engine::Object& panel = world().create(name);
        // Fillers push the frame to the wanted child index.
        for (int i = 0; i < frameIndex; ++i) panel.createChild("Decoration");
        engine::Object& frame = panel.createChild("Frame");
        frame.setLocalScale(0.f);
        for (int i = 0; i < contentIndex; ++i) frame.createChild("Header");
        engine::Object& content = frame.createChild("Content");
        content.setLocalScale(0.f);
        auto& parts = panel.add<game::popup::Parts>();
        parts.frame = frame;
        // Left unset for a one-stage panel: its content object exists but is not animated on its
        // own.
        if (twoStage) parts.content = content;
        panel.setActive(false);
        return panel;
    }
    engine::Button& namedButton(const std::string& name) {
        engine::Object& o = world().create(name);
        // The text has to be the first child, where the name test reads the button's label.
        o.createChild("Label").add<engine::Text>();
        return o.add<engine::Button>();
    }
};

// A stored 0 marks a first run. The 200 is paid while the scene loads, before time runs, and the
// flag then turns to 1 so that a later menu does not pay again. The default bus figures and the
// ownership of bus 0 are stored as well.
TEST_F(MainMenuTest, FirstRunOpensTheNamePanelAndStoresTheStartingCash) {
    store().setInt(keys::SavedFirstRun, 0);
    // Built as a scene builder does: fields wired before the menu wakes.
    world().registerScene("Menu", [this](engine::World& w) {
        // Created before the menu, so that it exists when the menu puts its label hook in place.
        w.create("MonetizationManager").add<game::MonetizationManager>();
        menu().NamePanel = panelObject("NamePanel", 0, 0, false);
    });
    world().loadScene("Menu");
    auto& m = menu();
    EXPECT_EQ(record().Cash, 200) << "paid as soon as the menu exists";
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
    game::MonetizationManager* ads = game::MonetizationManager::instance.get();
    ASSERT_TRUE(ads && ads->onCashLabel);
    ads->onCashLabel("250");
    EXPECT_EQ(m.Cash->text, "250");

    // The next visit of the menu does not pay again.
    m.object().destroy();
    run(0.1);
    EXPECT_FALSE(ads->onCashLabel) << "no label to write once the menu is gone";
    // Drops the fixture's pointer to the destroyed menu, so that menu() makes a new one.
    menu_ = nullptr;
    auto& again = menu();
    run(0.1);
    EXPECT_EQ(again.Cash->text, "200");
}

// Only an empty text is refused: nothing is saved, and after 0.7 s, time enough for a closing, the
// panel is still open. Three spaces count as a name, stored untrimmed and shown on the button as
// well.
TEST_F(MainMenuTest, EmptyNameIsRefusedAndSpacesAreKept) {
    auto& m = menu();
    m.NamePanel = panelObject("NamePanel", 0, 0, false);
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

// The price is 20 for each point missing from 100: at 95 it is 5 * 20 = 100, at 40 it is 60 * 20 =
// 1200, and at 100 it is 0. The refill takes the price, sets the average to 100 and closes the
// shop.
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
        m.ShopPanel = panelObject("ShopPanel", 0, 0, false);
        m.ShopHappinessText = world().create("Price").add<engine::Text>();
        m.ShopHappinessText->text = "...";
        run(0.1);
        // Exactly the price, so the purchase has to end at 0.
        record().Cash = c.price;

        // The price text is not filled in at once, so for a moment the shop is open with the
        // placeholder. A refill in that moment must neither charge nor raise the happiness.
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

// With 1199 the player is one short of the 1200 asked at an average of 40. The refusal must leave
// both the cash and the average as they were.
TEST_F(MainMenuTest, RefillWithTooLittleCashOnlyShowsTheNotice) {
    store().setInt(keys::AvgHappiness, 40);
    auto& m = menu();
    m.ShopPanel = panelObject("ShopPanel", 0, 0, false);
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

// The frame is child 2 of the panel and the content child 1 of the frame. The two grow one after
// the other, hence a wait of 1.3 s where a one-stage panel needs 0.7.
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
    // Closing must restore only what opening hid. This button was hidden before, so showing it
    // again would be wrong.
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

// An empty link must not reach openUrl and leaves one warning; a set link is passed on unchanged.
TEST_F(MainMenuTest, RateUsOpensTheLinkAndWarnsWhenThereIsNone) {
    std::vector<std::string> opened;
    // The hook records the link instead of opening it, and holds a reference to the local list.
    game::MainMenuHandler::openUrl = [&](const std::string& link) {
        opened.push_back(link);
        return true;
    };
    auto& m = menu();
    run(0.1);
    {
        // The scope ends the capture after the first click, so the count covers that click alone.
        engine::log::Capture log;
        m.RateUsButtonClick();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(log.count("warning: "), 1);
    }
    m.RateUsAndroid = "market://details?id=terminus";
    m.RateUsButtonClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=terminus"}));
    // The hook is static and outlives the test, while the list it refers to does not; left in
    // place, a later call would write to a destroyed vector.
    game::MainMenuHandler::openUrl = nullptr;
}

// Paint 0 means the bus's own colour, colors[n]; paints 1 to 3 pick colors[3 + paint], so 3 gives
// colors[6], blue, and 2 gives colors[5], green. Paint 7 is outside that range and leaves the
// material alone. Paint reaches the four buses, stored rims only the selected one.
TEST_F(MainMenuTest, MenuStartShowsTheBusInViewWithItsRimsAndEveryBusWithItsPaint) {
    auto& m = menu();
    // Pointers to the four separate fields let the loop fill them by index.
    std::array<game::RimHolders*, 4> rims{&m.Rims0, &m.Rims1, &m.Rims2, &m.Rims3};
    for (int n = 0; n < 4; ++n) {
        engine::Object& model = world().create("Bus" + std::to_string(n));
        engine::Object& holder = model.createChild("Rims");
        auto& parts = holder.add<game::RimHolder>();
        for (int k = 0; k <= 3; ++k) {
            engine::Object& rim = holder.createChild("Rim" + std::to_string(k));
            // Only rim 0 starts visible, so rims 1 to 3 on bus 2 can only come from the stored
            // value 3.
            rim.setActive(k == 0);
            parts.rims.emplace_back(rim);
        }
        m.buses.emplace_back(model);
        rims[size_t(n)]->emplace_back(holder);
        // Black is none of the seven colours set here, so an untouched material can be told from a
        // painted one.
        m.busM[size_t(n)] = engine::makeMaterial("Body" + std::to_string(n), engine::colors::black);
        m.colors[size_t(n)] = engine::Color::rgb(10 * (n + 1), 0, 0);
    }
    m.colors[4] = engine::colors::red;
    m.colors[5] = engine::colors::green;
    m.colors[6] = engine::colors::blue;
    store().setInt(keys::busRimPartsKey(2), 3);
    store().setInt(keys::busPaintKey(0), 0);
    store().setInt(keys::busPaintKey(1), 3);
    store().setInt(keys::busPaintKey(2), 2);
    store().setInt(keys::busPaintKey(3), 7);  // not a paint: left as it is
    auto* director = &world().create("GameManager").add<game::GameManager>();
    // Chosen before time runs, since the menu picks the model to show when it starts.
    director->BusSelected = 2;
    run(0.1);

    for (int n = 0; n < 4; ++n) EXPECT_EQ(m.buses[size_t(n)]->activeSelf(), n == 2) << "model " << n;
    for (int k = 0; k <= 3; ++k) EXPECT_TRUE(m.Rims2[0]->child(size_t(k))->activeSelf()) << "rim " << k;
    EXPECT_FALSE(m.Rims1[0]->child(1)->activeSelf()) << "only the bus in view";
    EXPECT_EQ(m.busM[0]->color, m.colors[0]) << "paint 0 is the bus's own colour";
    EXPECT_EQ(m.busM[1]->color, engine::colors::blue);
    EXPECT_EQ(m.busM[2]->color, engine::colors::green);
    EXPECT_EQ(m.busM[3]->color, engine::colors::black);
}

}  // namespace
