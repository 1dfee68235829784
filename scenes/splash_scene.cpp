// The splash scene: the run-wide objects and the first loading screen.
#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "game/core/shared_record.h"
#include "game/core/start_loading_handler.h"
#include "game/core/waiting_line.h"
#include "scenes/run_wide.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

using engine::lang::N_;

namespace scenes {

void buildSplash(engine::World& world, const LaunchOptions& options) {
    createRunWide(world, options);

    engine::Object& root = ui::canvas(world, "SplashCanvas");
    ui::backdrop(root);
    ui::busOnRoad(root);
    ui::text(root, "Title", N_("TERMINUS"), {0.f, 150.f}, {900.f, 140.f}, 112, ui::kBusYellow, true);
    ui::text(root, "Subtitle", N_("City & Highway Bus Driving"), {0.f, 60.f}, {900.f, 50.f}, 32);

    engine::Object& bar = root.createChild("LoadingBar");
    bar.setLocalPosition({0.f, -40.f, 0.f});
    ui::image(bar, "Frame", {0.f, 0.f}, {640.f, 36.f}, ui::kPanel);
    engine::Image& fill = ui::image(bar, "Fill", {0.f, 0.f}, {628.f, 24.f}, ui::kBusYellow);
    fill.fillAmount = 0.f;
    ui::text(bar, "Label", N_("Loading..."), {0.f, -44.f}, {640.f, 40.f}, 26);

    // Between the subtitle and the bar, only while start-up waits on the
    // network. Left-aligned from where the plain word would start centred,
    // so the dots coming and going do not shift it.
    engine::Object& waiting = root.createChild("WaitingLine");
    engine::Text& line = ui::text(waiting, "Label", game::WaitingLine::kWord, {40.f, 8.f}, {220.f, 34.f}, 22,
                                  engine::Color::rgb(170, 190, 230));
    line.align = engine::TextAlign::Left;
    line.object().setActive(false);
    waiting.add<game::WaitingLine>().Label = line;

    auto& handler = world.create("StartLoadingHandler").add<game::StartLoadingHandler>();
    handler.Gdata = &game::sharedGameData();
    handler.LoadingFilImage = fill;
}

}  // namespace scenes
