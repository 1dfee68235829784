#include "game/core/game_manager.h"

#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "game/core/flow_events.h"
#include "game/core/persistent_data_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"

namespace game {

namespace {
constexpr float kUnfocusedTimeScale = 0.0001f;  // never 0: timers and tweens must stay alive
}

void GameManager::awake() {
    if (!Gdata) Gdata = &sharedGameData();
    instance.claimRunWide(*this);
}

void GameManager::ChangeScene(const std::string& SceneName) { world().loadScene(SceneName); }

void GameManager::WinLevel(int i) {
    if (!Gdata) return;
    auto& store = engine::prefs();
    const int32_t reached = store.getInt(keys::LevelReached);
    // A record ahead of the key is left alone.
    if (reached < Gdata->LevelCompleted) return;
    // Replaying an earlier level never lowers the progress.
    const int32_t next = i + 1;
    if (next <= reached) return;
    store.setInt(keys::LevelReached, next);
    Gdata->LevelCompleted = store.getInt(keys::LevelReached);
    if (PersistentDataManager::instance) {
        PersistentDataManager::instance->SaveData();
    } else {
        storeGameData(*Gdata);
    }
}

void GameManager::onApplicationFocus(bool focus) {
    world().time().timeScale = focus ? 1.f : kUnfocusedTimeScale;
    FlowListener::announce([focus](FlowListener& l) { l.focusChanged(focus); });
}

}  // namespace game
