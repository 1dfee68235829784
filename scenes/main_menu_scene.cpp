// "MainMenu": a placeholder until the main menu lands (title and the two
// mode buttons; it also runs the first-run step as the real menu will).
#include "engine/core/world.h"
#include "game/core/first_run.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"
#include "scenes/scene_builders.h"
#include "scenes/screen_builder.h"

namespace scenes {

void buildMainMenu(engine::World& world) {
    if (game::GameManager::instance) game::GameManager::instance->FromGamePlay = false;
    if (game::isFirstRun()) game::runFirstRun(game::sharedGameData());
    if (game::AudioClipsSource::Instance) {
        if (auto* sound = game::SoundManager::Instance()) {
            sound->PlayBackgroundMusic(game::AudioClipsSource::Instance->MainMenuClip);
        }
    }

    engine::Object& root = ui::canvas(world, "MainMenuCanvas");
    ui::backdrop(root);
    ui::text(root, "Title", "TERMINUS", {0.f, 220.f}, {900.f, 120.f}, 96, ui::kBusYellow, true);
    std::string cash = "$";  // appended, not "$" + ...: GCC 12 warns falsely on that form
    cash += std::to_string(game::sharedGameData().Cash);
    ui::text(root, "Cash", cash, {500.f, 310.f}, {220.f, 50.f}, 32);
    auto choose = [](int mode) {
        if (!game::GameManager::instance) return;
        game::GameManager::instance->GameMode = mode;
        game::GameManager::instance->ChangeScene(mode == 0 ? game::sceneNames::BusSelection
                                                           : game::sceneNames::LevelSelection);
    };
    ui::button(root, "HighwayButton", "HIGHWAY", {-180.f, 20.f}, {300.f, 90.f}, [choose] { choose(0); });
    ui::button(root, "CityButton", "CITY", {180.f, 20.f}, {300.f, 90.f}, [choose] { choose(1); });
}

}  // namespace scenes
