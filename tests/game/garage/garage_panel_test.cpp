// Garage purchases: the cash boundary, the step tables, the step rule, paint.
#include <climits>
#include <functional>

#include "engine/ui/rect.h"
#include "game/core/first_run.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_fixture.h"

namespace {
using game::GaragePanel;
namespace keys = game::keys;

// Purchases are made by calling the panel's methods directly, and their effect is read from four
// places: the shared cash, the stored keys, the panel's widgets and the pop-up. The table test
// puts six kinds of purchase through the same cash boundary; the others follow one kind over
// several purchases. Initialise brings a panel in line with the stored keys, so it comes before
// the checks on sliders, buttons and paint. Building a second panel for the same bus shows what
// outlives the first.
struct Purchase {
    const char* label;
    int bus;
    int price;
    std::function<void(GaragePanel&)> buy;
    std::string key;  // the key the purchase changes
};

class GaragePurchaseTest : public MenuTest {};

TEST_F(GaragePurchaseTest, PriceIsPayableWithEqualCashAndRefusedOneBelow) {
    // The two engine rows watch different keys, since one upgrade changes both the speed and the
    // count of parts bought.
    const Purchase purchases[] = {
        {"engine 5%", 0, 500, [](GaragePanel& p) { p.UpgradeEngine(5); }, keys::busSpeedKey(0)},
        {"engine 15%", 0, 2000, [](GaragePanel& p) { p.UpgradeEngine(15); }, keys::busEnginePartsKey(0)},
        {"brake 12%", 2, 1500, [](GaragePanel& p) { p.UpgradeBrake(12); }, keys::busBrakeKey(2)},
        {"rim 300", 1, 300, [](GaragePanel& p) { p.UpgradeRim(300); }, keys::busRimPartsKey(1)},
        {"paint red", 3, 200, [](GaragePanel& p) { p.UpgradePaint(1); }, keys::busPaintRedKey(3)},
        {"bus 2", 2, 5000, [](GaragePanel& p) { p.BuyBus(5000); }, keys::busesOwnKey(2)},
    };
    for (const Purchase& c : purchases) {
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (enough ? ", equal cash" : ", one below"));
            // Each case needs its own world and store. Otherwise the key saved by a paid case
            // would make the "nothing saved" check of the next one fail.
            TearDown();
            SetUp();
            game::setVariables();
            menu();
            GaragePanel& p = panel(c.bus);
            p.Initialise();
            record().Cash = enough ? c.price : c.price - 1;
            // Read after the defaults are written and the panel is initialised, so a difference
            // found later comes from the purchase alone.
            const int before = store().getInt(c.key);

            c.buy(p);

            if (enough) {
                EXPECT_EQ(record().Cash, 0);
                EXPECT_NE(store().getInt(c.key), before);
                EXPECT_EQ(menu().Cash->text, "0");
                EXPECT_TRUE(store().hasKey(keys::GameData)) << "a purchase is saved";
                EXPECT_FALSE(popupShown());
            } else {
                EXPECT_EQ(record().Cash, c.price - 1);
                EXPECT_EQ(store().getInt(c.key), before);
                EXPECT_FALSE(store().hasKey(keys::GameData)) << "nothing saved";
                EXPECT_TRUE(popupShown());
            }
        }
    }
}

TEST_F(GaragePurchaseTest, InsufficientCashPopupGrowsThenHidesItself) {
    menu();
    GaragePanel& p = panel(0);
    p.Initialise();
    record().Cash = 0;
    // With no cash the cheapest way to raise the pop-up is a refused upgrade.
    p.UpgradeEngine(7);
    run(0.7);
    EXPECT_FLOAT_EQ(menu().InsufficientCash->localScale().x, 1.f);
    EXPECT_TRUE(menu().isInvoking("InsufficientCashHide"));
    // Long enough for the pending hide to fire and for the scale to shrink back to 0.
    run(1.0 + 0.7);
    EXPECT_FALSE(popupShown());
    EXPECT_FLOAT_EQ(menu().InsufficientCash->localScale().x, 0.f);
}

TEST_F(GaragePurchaseTest, EngineStepsCompoundOnTheStoredSpeed) {
    game::setVariables();  // bus 0 at 45
    GaragePanel& p = panel(0);
    p.Initialise();
    record().Cash = 100000;
    std::vector<int> speeds;
    // Each percentage applies to the whole number stored by the step before: 45 x 1.05 = 47.25
    // gives 47, 47 x 1.07 = 50.29 gives 50, 50 x 1.12 gives 56, and 56 x 1.15 = 64.4 gives 64.
    // Percentages of the first 45 added together would have reached only 62.
    for (int percent : {5, 7, 12, 15}) {
        p.UpgradeEngine(percent);
        speeds.push_back(store().getInt(keys::busSpeedKey(0)));
        EXPECT_FLOAT_EQ(p.SpeedSlider->value(), float(speeds.back()));
    }
    EXPECT_EQ(speeds, (std::vector<int>{47, 50, 56, 64}));
    EXPECT_EQ(record().Cash, 100000 - 500 - 1000 - 1500 - 2000);
}

TEST_F(GaragePurchaseTest, BrakeStepAddsFiveHundredWhateverThePercentage) {
    game::setVariables();
    GaragePanel& p = panel(1);
    p.Initialise();
    record().Cash = 100000;
    p.UpgradeBrake(5);
    EXPECT_EQ(store().getInt(keys::busBrakeKey(1)), 1000);
    // The price follows the percentage, 500 for 5 and 2000 for 15, but the gain is 500 both times.
    p.UpgradeBrake(15);
    EXPECT_EQ(store().getInt(keys::busBrakeKey(1)), 1500);
    EXPECT_FLOAT_EQ(p.BrakeSlider->value(), 1500.f);
    EXPECT_EQ(record().Cash, 100000 - 500 - 2000);
    // A percentage off the table costs nothing.
    EXPECT_EQ(GaragePanel::StepPrice(10), 0);
}

TEST_F(GaragePurchaseTest, StepRuleFollowsEveryPurchaseAndSurvivesARestart) {
    game::setVariables();
    GaragePanel& p = panel(2);
    p.Initialise();
    EXPECT_EQ(open(p.EngineButtons), (std::vector<int>{0}));
    EXPECT_EQ(open(p.RimButtons), (std::vector<int>{0}));
    record().Cash = 100000;
    for (int percent : {5, 7, 12}) p.UpgradeEngine(percent);
    // Three steps bought leave index 3 as the one button open; a fourth purchase moves the count
    // past the end of the row and nothing is left open.
    EXPECT_EQ(open(p.EngineButtons), (std::vector<int>{3}));
    p.UpgradeEngine(15);
    EXPECT_TRUE(open(p.EngineButtons).empty()) << "the whole row is bought";
    p.UpgradeBrake(5);
    EXPECT_EQ(open(p.BrakeButtons), (std::vector<int>{1}));
    p.UpgradeRim(300);
    p.UpgradeRim(600);
    EXPECT_EQ(open(p.RimButtons), (std::vector<int>{2}));

    // A new run: a fresh panel reads the counts back from the keys.
    p.object().destroy();
    // The store is kept while the panel object is gone, so whatever the new panel shows must come
    // from the keys and not from the old panel's fields.
    GaragePanel& again = panel(2);
    again.Initialise();
    EXPECT_TRUE(open(again.EngineButtons).empty());
    EXPECT_EQ(open(again.BrakeButtons), (std::vector<int>{1}));
    EXPECT_EQ(open(again.RimButtons), (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(again.SpeedSlider->value(), float(store().getInt(keys::busSpeedKey(2))));
}

TEST_F(GaragePurchaseTest, RimVariantsStackOnEveryWheel) {
    GaragePanel& p = panel(0);
    p.Initialise();
    record().Cash = 1000;
    p.UpgradeRim(300);
    // The same price is paid twice on purpose: the variant shown follows the number of purchases,
    // not the price. Two purchases leave children 0, 1 and 2 on, because a new variant joins the
    // earlier ones instead of replacing them.
    p.UpgradeRim(300);
    for (const auto& holder : p.Rims) {
        EXPECT_TRUE(holder->child(0)->activeSelf());
        EXPECT_TRUE(holder->child(1)->activeSelf());
        EXPECT_TRUE(holder->child(2)->activeSelf());
        EXPECT_FALSE(holder->child(3)->activeSelf());
    }
}

TEST_F(GaragePurchaseTest, PaintIsPaidOncePerColourAndOwnColourIsFree) {
    GaragePanel& p = panel(1);
    p.Initialise();
    record().Cash = 0;
    p.UpgradePaint(0);
    EXPECT_EQ(p.thisbus->color, p.Color[0]) << "own colour with no cash at all";
    EXPECT_FALSE(popupShown());

    record().Cash = 200;
    // Two keys change: one marks green as bought for good, the other holds the index of the colour
    // worn, here 2.
    p.UpgradePaint(2);
    EXPECT_EQ(record().Cash, 0);
    EXPECT_EQ(store().getInt(keys::busPaintGreenKey(1)), 1);
    EXPECT_EQ(store().getInt(keys::busPaintKey(1)), 2);
    EXPECT_EQ(p.thisbus->color, p.Color[2]);

    // Going back to the own colour changes the worn index but leaves green marked as bought, which
    // is why the next call costs nothing.
    p.UpgradePaint(0);
    EXPECT_EQ(store().getInt(keys::busPaintKey(1)), 0);
    p.UpgradePaint(2);  // bought already: free, no cash check
    EXPECT_EQ(p.thisbus->color, p.Color[2]);
    EXPECT_EQ(record().Cash, 0);
    EXPECT_FALSE(popupShown());

    p.UpgradePaint(3);  // not bought, no cash
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(p.thisbus->color, p.Color[2]);
    EXPECT_EQ(store().getInt(keys::busPaintKey(1)), 2);
}

TEST_F(GaragePurchaseTest, BusCountAtTheLimitStaysThere) {
    // One more would overflow a signed 32-bit count. The count is held at the limit, yet the bus
    // is still recorded as owned.
    record().BusesUnlocked = INT32_MAX;
    record().Cash = 2500;
    panel(1).BuyBus(2500);
    EXPECT_EQ(record().BusesUnlocked, INT32_MAX);
    EXPECT_EQ(store().getInt(keys::busesOwnKey(1)), 1);
}

TEST_F(GaragePurchaseTest, BoughtBusShowsItsUpgradesInEveryLaterRun) {
    record().BusesUnlocked = 1;
    // Exactly the price of both buses, so each purchase succeeds with nothing to spare.
    record().Cash = 2500 + 5000;
    GaragePanel& p1 = panel(1);
    p1.Initialise();
    EXPECT_FALSE(p1.Background->activeSelf());
    p1.BuyBus(2500);
    EXPECT_TRUE(p1.Background->activeSelf());
    EXPECT_FALSE(p1.Buybutton->activeSelf());
    EXPECT_FALSE(p1.BuyText->activeSelf());
    panel(2).BuyBus(5000);
    EXPECT_EQ(record().BusesUnlocked, 3);

    // A second panel for the same bus starts from the stored ownership, so it opens with the
    // upgrades visible and the buy button hidden.
    GaragePanel& later = panel(1);
    later.Initialise();
    EXPECT_TRUE(later.Background->activeSelf());
    EXPECT_FALSE(later.Buybutton->activeSelf());
}

}  // namespace
