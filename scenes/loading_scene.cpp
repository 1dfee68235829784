// "Loading": the second loading screen before a level.
#include "engine/core/world.h"
#include "game/core/loading_handler.h"
#include "game/core/shared_record.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

namespace scenes {

void buildLoading(engine::World& world) {
    engine::Object& root = ui::canvas(world, "LoadingCanvas");
    ui::backdrop(root);
    ui::image(root, "Bus", {0.f, -150.f}, {260.f, 110.f}, ui::kBusYellow, "bus");
    ui::text(root, "Title", "TERMINUS", {0.f, 150.f}, {900.f, 140.f}, 112, ui::kBusYellow, true);
    ui::text(root, "Label", "Loading...", {0.f, -40.f}, {640.f, 50.f}, 36);

    auto& handler = world.create("LoadingHandler").add<game::LoadingHandler>();
    handler.Gdata = &game::sharedGameData();
}

}  // namespace scenes
