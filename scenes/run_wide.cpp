#include "scenes/run_wide.h"

#include "engine/core/world.h"
#include "engine/net/open_url.h"
#include "game/ads/monetization_manager.h"
#include "game/core/game_manager.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/shared_record.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_focus.h"
#include "scenes/screen_builder.h"

namespace scenes {

void createRunWide(engine::World& world, const LaunchOptions& options) {
    if (game::GameManager::instance) return;
    game::GameData& record = game::sharedGameData();

    // The keeper first, so its load runs before every other start.
    auto& keeper = world.create("PersistentDataManager").add<game::PersistentDataManager>();
    keeper.gameData = &record;
    // Over every screen of the run, hidden until a save fails.
    engine::Object& notice = ui::canvas(world, "SaveNoticeCanvas", 100);
    notice.keepAcrossScenes();
    ui::image(notice, "Strip", {0.f, 300.f}, {820.f, 56.f}, engine::Color::rgb(150, 30, 30, 235));
    keeper.SaveNoticeText = ui::text(notice, "SaveNotice", "", {0.f, 300.f}, {800.f, 50.f}, 28);
    keeper.SaveNotice = notice;
    notice.setActive(false);

    auto& director = world.create("GameManager").add<game::GameManager>();
    director.Gdata = &record;
    // The sound player follows the director's focus announcements.
    director.object().add<game::SoundFocus>();

    auto& ads = world.create("MonetizationManager").add<game::MonetizationManager>();
    ads.Gdata = &record;
    if (!options.configUrl.empty()) ads.url = options.configUrl;
    // Campaign links open with the system opener (http, https and market only).
    ads.openLink = [](const std::string& link) { return engine::openUrl(link); };

    // One clip set for the whole run.
    engine::Object& clipsObject = world.create("AudioClipsSource");
    clipsObject.add<game::AudioClipsSource>().LoadGameClips();
    clipsObject.keepAcrossScenes();
}

}  // namespace scenes
