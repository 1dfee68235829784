/*
 * Turns the shared sound switch off when focus is lost and on when it returns.
 */
#include "game/sound/sound_focus.h"

#include "game/sound/sound_manager.h"

namespace game {

void SoundFocus::focusChanged(bool focus) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (focus) {
        sound->Resume();
    } else {
        sound->Pause();
    }
}

}  // namespace game
