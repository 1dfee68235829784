#include "scenes/run_wide.h"

#include "engine/core/world.h"
#include "engine/net/open_url.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/shared_record.h"
#include "game/sound/audio_clips_source.h"

namespace scenes {

void createRunWide(engine::World& world, const LaunchOptions& options) {
    if (game::GameManager::instance) return;
    game::GameData& record = game::sharedGameData();

    // The keeper first, so its load runs before every other start.
    auto& keeper = world.create("PersistentDataManager").add<game::PersistentDataManager>();
    keeper.gameData = &record;

    auto& director = world.create("GameManager").add<game::GameManager>();
    director.Gdata = &record;

    auto& ads = world.create("MonetizationManager").add<game::MonetizationManager>();
    ads.Gdata = &record;
    if (!options.configUrl.empty()) ads.url = options.configUrl;
    // Campaign links open with the system opener (http, https and market only).
    game::MonetizationManager::openLink = [](const std::string& link) { return engine::openUrl(link); };

    // One clip set for the whole run.
    engine::Object& clipsObject = world.create("AudioClipsSource");
    clipsObject.add<game::AudioClipsSource>().LoadGameClips();
    clipsObject.keepAcrossScenes();
}

}  // namespace scenes
