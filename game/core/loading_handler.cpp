#include "game/core/loading_handler.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/core/flow_events.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"

namespace game {

void LoadingHandler::start() {
    if (!Gdata) Gdata = &sharedGameData();
    FlowListener::announce([this](FlowListener& l) { l.sceneOpened(sceneNames::Loading, *Gdata); });
    startRoutine(LoadScene(sceneNames::GamePlay, kDelay));
}

engine::Routine LoadingHandler::LoadScene(std::string name, float timedelay) {
    // The bar fills over the wait, in the same scaled time; the load itself takes a frame or two.
    if (ProgressBar) engine::tween::fill(*ProgressBar, 1.f, timedelay).setEase(engine::Ease::Linear);
    co_await engine::Seconds{timedelay};
    const auto load = world().loadSceneAsync(name);
    while (!load->isDone()) co_await engine::NextFrame{};
}

}  // namespace game
