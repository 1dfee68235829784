// "Loading": the second loading screen before a level.
#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "game/core/loading_handler.h"
#include "game/core/shared_record.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

using engine::lang::N_;

namespace scenes {

engine::Image& buildLoadingLook(engine::World& world) {
    engine::Object& root = ui::canvas(world, "LoadingCanvas");
    ui::backdrop(root);
    ui::busOnRoad(root);
    ui::text(root, "Title", N_("TERMINUS"), {0.f, 150.f}, {900.f, 140.f}, 112, ui::kBusYellow, true);

    // The same bar as the splash screen's: it fills while the level gets ready.
    engine::Object& bar = root.createChild("LoadingBar");
    bar.setLocalPosition({0.f, -40.f, 0.f});
    ui::image(bar, "Frame", {0.f, 0.f}, {640.f, 36.f}, ui::kPanel);
    engine::Image& fill = ui::image(bar, "Fill", {0.f, 0.f}, {628.f, 24.f}, ui::kBusYellow);
    fill.fillAmount = 0.f;
    ui::text(bar, "Label", N_("Loading the level..."), {0.f, -44.f}, {640.f, 40.f}, 26);
    return fill;
}

void buildLoading(engine::World& world) {
    engine::Image& fill = buildLoadingLook(world);
    auto& handler = world.create("LoadingHandler").add<game::LoadingHandler>();
    handler.Gdata = &game::sharedGameData();
    handler.ProgressBar = fill;
}

}  // namespace scenes
