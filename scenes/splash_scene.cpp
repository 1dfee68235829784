// The splash scene: the run-wide objects and the first loading screen.
#include "engine/core/world.h"
#include "game/core/shared_record.h"
#include "game/core/start_loading_handler.h"
#include "scenes/run_wide.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

namespace scenes {

void buildSplash(engine::World& world, const LaunchOptions& options) {
    createRunWide(world, options);

    engine::Object& root = ui::canvas(world, "SplashCanvas");
    ui::backdrop(root);
    ui::busOnRoad(root);
    ui::text(root, "Title", "TERMINUS", {0.f, 150.f}, {900.f, 140.f}, 112, ui::kBusYellow, true);
    ui::text(root, "Subtitle", "City & Highway Bus Driving", {0.f, 60.f}, {900.f, 50.f}, 32);

    engine::Object& bar = root.createChild("LoadingBar");
    bar.setLocalPosition({0.f, -40.f, 0.f});
    ui::image(bar, "Frame", {0.f, 0.f}, {640.f, 36.f}, ui::kPanel);
    engine::Image& fill = ui::image(bar, "Fill", {0.f, 0.f}, {628.f, 24.f}, ui::kBusYellow);
    fill.fillAmount = 0.f;
    ui::text(bar, "Label", "Loading...", {0.f, -44.f}, {640.f, 40.f}, 26);

    auto& handler = world.create("StartLoadingHandler").add<game::StartLoadingHandler>();
    handler.Gdata = &game::sharedGameData();
    handler.LoadingFilImage = fill;
}

}  // namespace scenes
