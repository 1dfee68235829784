/*
 * Builds clips from sound names and plays the two button sounds. LoadGameClips fills the shared
 * set through loadSoundClip, while playButtonClick and playRefusal take their clip from that set
 * and hand it to the SoundManager. As long as no set has claimed Instance in awake, both play
 * nothing.
 */
#include "game/sound/audio_clips_source.h"

#include <filesystem>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/assets.h"
#include "engine/ui/button.h"
#include "game/sound/sound_manager.h"

namespace game {

engine::ClipRef loadSoundClip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    // The music is Ogg Vorbis, the effects WAV.
    const bool music = name.ends_with("_music");
    // "main_menu_music" becomes sounds/main_menu_music.ogg, "click" becomes sounds/click.wav.
    const auto path = engine::assetPath("sounds/" + name + (music ? ".ogg" : ".wav"));
    std::error_code ec;
    // With ec passed in, a failed lookup counts as a missing file instead of throwing. The clip is
    // still returned, named but without a path, so a null test on it does not reveal the missing
    // file.
    if (std::filesystem::exists(path, ec)) {
        clip->path = path.string();
        clip->lengthSeconds = engine::audio().clipSeconds(clip->path, music);
    }
    return clip;
}

void AudioClipsSource::LoadGameClips() {
    MainMenuClip = loadSoundClip("main_menu_music");
    GamePlayClip = loadSoundClip("gameplay_music");
    GenericButtonClip = loadSoundClip("click");
    Horn = loadSoundClip("horn");
    LevelFailedClip = loadSoundClip("level_lost");
    LevelSuccessClip = loadSoundClip("level_won");
    // BusSounds pairs these with its sources by index, so engine_0 must stay the idle loop.
    for (size_t i = 0; i < EngineLoops.size(); ++i) EngineLoops[i] = loadSoundClip("engine_" + std::to_string(i));
    BrakeHiss = loadSoundClip("brake_hiss");
    DoorClip = loadSoundClip("door");
    StopChime = loadSoundClip("stop_chime");
    RefusedClip = loadSoundClip("refused");
}

void AudioClipsSource::awake() {
    if (!Instance) {
        Instance.claim(*this);
        // A press on a locked button answers with the refusal sound.
        engine::Button::onRefused = [](engine::Button&) { playRefusal(); };
    } else {
        object().keepAcrossScenes();
    }
}

void playRefusal() {
    if (!AudioClipsSource::Instance) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(AudioClipsSource::Instance->RefusedClip);
}

void playButtonClick() {
    if (!AudioClipsSource::Instance) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(AudioClipsSource::Instance->GenericButtonClip);
}

}  // namespace game
