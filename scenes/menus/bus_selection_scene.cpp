// "BusSelection": the showroom. The bus in view on the turntable, arrows to
// browse, a card with its figures, and a drive button for an owned bus.
#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "engine/store/pref_store.h"
#include "game/core/pref_keys.h"
#include "game/garage/camera_orbit.h"
#include "game/core/game_manager.h"
#include "game/garage/bus_selection_handler.h"
#include "game/garage/garage_offers.h"
#include "game/garage/garage_record.h"
#include "scenes/destination_display.h"
#include "scenes/menus/garage_layout.h"
#include "scenes/menus/menu_scenes.h"
#include "scenes/menus/menu_widgets.h"
#include "scenes/menus/showroom_stage.h"

using engine::lang::N_;

namespace scenes::menus {

namespace {
engine::Object& busCard(engine::Object& parent, int n, game::BusSelectionHandler* h) {
    const auto& store = engine::prefs();
    const bool owned = store.getInt(game::keys::busesOwnKey(n)) == 1;
    engine::Object& card = group(parent, "BusCard" + std::to_string(n), {-400.f, -150.f}, {420.f, 190.f});
    auto& face = card.add<engine::Image>();
    face.color = palette::kPanel;
    face.color.a = 1.f;
    label(card, "Name", kBusNames[size_t(n)], {0.f, 62.f}, {400.f, 50.f}, 34, palette::kYellow, true);
    label(card, "Figures", "", {0.f, 14.f}, {400.f, 40.f}, 24, palette::kText)
        .set(engine::lang::msg("Top speed {0} km/h    Brake {1}", std::to_string(store.getInt(game::keys::busSpeedKey(n))),
                               std::to_string(store.getInt(game::keys::busBrakeKey(n)))));
    if (owned) {
        label(card, "Owned", N_("Ready to drive"), {0.f, -48.f}, {400.f, 40.f}, 24, palette::kGreen, true);
    } else {
        // Its price, and the way to the garage where it is bought.
        image(card, "Lock", {-180.f, -48.f}, {32.f, 32.f}, palette::kRed, "lock");
        label(card, "Owned", game::cashText(kBusPrices[size_t(n)]), {-80.f, -48.f}, {170.f, 40.f}, 28, palette::kRed,
              true, engine::TextAlign::Left);
        button(card, "GarageButton", {N_("GARAGE"), "garage", palette::kBlue, 22}, {110.f, -48.f}, {170.f, 56.f},
               [h] { h->GoToGarage(); });
    }
    card.setActive(false);
    return card;
}
}  // namespace

void buildBusSelectionScene(engine::World& world) {
    // The displays show the run the player is about to drive.
    const game::GameManager* director = game::GameManager::instance.get();
    const bool city = director && director->GameMode == 1;
    Stage stage = buildStage(world, routeText(city ? 1 : 0, director ? std::max(director->CityLevels, 0) : 0));
    // The showroom turns the bus on show more briskly than the menu.
    stage.orbit->degreesPerSecond = 10.f;

    auto& showroom = world.create("BusSelectionHandler").add<game::BusSelectionHandler>();
    game::BusSelectionHandler* h = &showroom;
    std::array<game::RimHolders*, 4> rims{&showroom.Rims0, &showroom.Rims1, &showroom.Rims2, &showroom.Rims3};
    // Each body as the garage left it, also when the run starts here.
    std::array<engine::MaterialRef, 4> bodies;
    std::array<engine::Color, 7> colors;
    for (int n = 0; n < kBusModels; ++n) {
        bodies[size_t(n)] = stage.buses[size_t(n)].body;
        colors[size_t(n)] = busOwnColor(n);
    }
    for (int paint = 1; paint <= 3; ++paint) colors[size_t(3 + paint)] = paintColor(0, paint);
    game::paintAllStored(bodies, colors);

    for (int n = 0; n < kBusModels; ++n) {
        const BusModel& model = stage.buses[size_t(n)];
        showroom.bus.emplace_back(*model.root);
        for (engine::Object* holder : model.rimHolders) rims[size_t(n)]->emplace_back(*holder);
    }

    engine::Object& root = canvasRoot(world, "BusSelectionCanvas");
    label(root, "Title", N_("CHOOSE YOUR BUS"), {0.f, 300.f}, {700.f, 70.f}, 54, palette::kYellow, true);
    cashDisplay(root, {505.f, 318.f}, game::garageRecord().Cash);
    button(root, "Back", {N_("BACK"), "arrow_left", palette::kRed, 26}, {-500.f, 318.f}, {240.f, 60.f}, [h] { h->Back(); });
    showroom.PreviousArrow = button(root, "PreviousBus", {"", "arrow_left", palette::kYellow}, {-560.f, 20.f},
                                    {96.f, 96.f}, [h] { h->PreviousBus(); });
    showroom.NextArrow = button(root, "NextBus", {"", "arrow_right", palette::kYellow}, {560.f, 20.f}, {96.f, 96.f},
                                [h] { h->NextBus(); });
    for (int n = 0; n < kBusModels; ++n) {
        // One name for the four: the one in view is the only one found.
        auto& play = button(root, "PlayButton", {N_("DRIVE"), "play", palette::kGreen, 40},
                            {330.f, -270.f}, {320.f, 100.f}, [h] { h->SelectBus(); });
        play.object().setActive(false);
        showroom.PlayButton.emplace_back(play.object());
        showroom.busCards.emplace_back(busCard(root, n, h));
    }
}

}  // namespace scenes::menus
