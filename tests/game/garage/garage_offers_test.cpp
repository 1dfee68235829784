// How the garage shows an offer at the cash boundary: payable with equal
// cash; one below, the price turns red and the button dims, and pressing it
// still answers with the not-enough-cash pop-up.
#include <functional>

#include "game/core/first_run.h"
#include "game/core/pref_keys.h"
#include "game/garage/garage_offers.h"
#include "game/menus/menu_fixture.h"
#include "scenes/bus_models.h"
#include "scenes/menus/garage_layout.h"

namespace {
using game::GaragePanel;
using game::OfferState;
using game::OfferView;

// Offers are checked at two levels: through the widgets of a panel built by the scene's own layout
// code, and through the plain state functions fed with numbers. A table row names the tab that
// shows an offer and a function that finds its view, so one loop covers engine, brake, rim, paint
// and bus. A row runs with the exact price and with one less, going from drawing the offers to a
// click and then to the cash left.
struct Offer {
    const char* label;
    int bus;
    int price;
    void (GaragePanel::*tab)();
    std::function<const OfferView&(GaragePanel&)> view;
};
}  // namespace

class GarageOffersTest : public MenuTest {
protected:
    GaragePanel& layoutPanel(int n) {
        engine::Object& root = world().create("MainMenuCanvas");
        return scenes::menus::buildGaragePanel(root, n, scenes::buildBusModel(world(), n));
    }
};

TEST_F(GarageOffersTest, TooDearAtOneBelowThePriceAndStillAnswersWithThePopup) {
    // The view is a function, not a reference, because the panel is built anew for each case.
    // Paint uses index 1 since index 0 is the bus's own colour, which costs nothing.
    const Offer offers[] = {
        {"engine 5%", 0, 500, &GaragePanel::EngineEnable, [](GaragePanel& p) -> const OfferView& { return p.EngineOffers[0]; }},
        {"brake 5%", 0, 500, &GaragePanel::BrakeEnable, [](GaragePanel& p) -> const OfferView& { return p.BrakeOffers[0]; }},
        {"rim", 0, scenes::menus::kRimPrices[0], &GaragePanel::RimEnable, [](GaragePanel& p) -> const OfferView& { return p.RimOffers[0]; }},
        {"paint red", 0, GaragePanel::kPaintPrice, &GaragePanel::PaintEnable, [](GaragePanel& p) -> const OfferView& { return p.PaintOffers[1]; }},
        {"bus 1", 1, scenes::menus::kBusPrices[1], &GaragePanel::EngineEnable, [](GaragePanel& p) -> const OfferView& { return p.BusOffer; }},
    };
    for (const Offer& o : offers) {
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(std::string(o.label) + (enough ? ", equal cash" : ", one below"));
            // GoogleTest sets the fixture up once per test, so the loop renews it for each case.
            // The first TearDown closes GoogleTest's own SetUp, and the last SetUp is closed by
            // GoogleTest at the end.
            TearDown();
            SetUp();
            game::setVariables();
            menu();
            GaragePanel& p = layoutPanel(o.bus);
            p.object().setActive(true);  // as the menu shows the panel of the bus in view
            p.Initialise();
            (p.*o.tab)();
            record().Cash = enough ? o.price : o.price - 1;
            // The cash was written straight into the record, so the views have to be redrawn
            // before they are read: a price of 500 is tried with 500 and with 499.
            p.showOffers();
            const OfferView& view = o.view(p);

            EXPECT_EQ(view.button->dimmed, !enough);
            EXPECT_TRUE(view.button->interactable) << "a dear offer is still pressable";
            EXPECT_EQ(view.price->text, game::cashText(o.price));
            const engine::Color pricedAt = view.price->color;

            view.button->click();
            EXPECT_EQ(popupShown(), !enough);
            EXPECT_EQ(record().Cash, enough ? 0 : o.price - 1);
            if (!enough) {
                // The refused click left the offer unsold, so adding the one missing unit and
                // redrawing shows the same row in its affordable colour.
                record().Cash = o.price;
                p.showOffers();
                EXPECT_NE(view.price->color, pricedAt) << "the red goes once the cash covers the price";
            }
        }
    }
}

TEST(GarageOffers, StatesOfARow) {
    // Two of four steps bought; the next costs 1000.
    EXPECT_EQ(game::stepOffer(0, 2, 1000, 0), OfferState::Owned);
    EXPECT_EQ(game::stepOffer(1, 2, 1000, 0, true), OfferState::InUse) << "the last rim bought is the one on show";
    // The step whose index equals the number bought is the next for sale: index 2 after two
    // purchases. Its price decides between 1000 and 999, while index 3 stays locked however much
    // cash there is.
    EXPECT_EQ(game::stepOffer(2, 2, 1000, 1000), OfferState::Affordable);
    EXPECT_EQ(game::stepOffer(2, 2, 1000, 999), OfferState::TooDear);
    EXPECT_EQ(game::stepOffer(3, 2, 1000, 99999), OfferState::Locked);
    EXPECT_EQ(game::paintOffer(0, false, 2, 200, 0), OfferState::Owned) << "the own colour is free";
    // The third argument is the colour now on the bus: colour 2 matches it and is in use, while
    // colour 3 is bought but not worn.
    EXPECT_EQ(game::paintOffer(2, true, 2, 200, 0), OfferState::InUse);
    EXPECT_EQ(game::paintOffer(3, true, 2, 200, 0), OfferState::Owned);
}
