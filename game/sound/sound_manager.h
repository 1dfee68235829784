#pragma once
// The sound player: one music track at a time on its music source, short
// overlapping effects on its effects source, and one switch for all sound
// (read from "sounds_settings_key" when the player is created).
//
//   if (auto* sound = SoundManager::Instance()) sound->PlayEffect(AudioClipsSource::Instance->GenericButtonClip);
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "game/sound/singleton.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr const char* kTypeName = "SoundManager";

    engine::ClipRef _defaultBGClip;  // the music Play() starts
    bool _soundEnabled = true;       // the one switch
    engine::Ref<engine::AudioSource> _BGAudioSource;  // music
    engine::Ref<engine::AudioSource> _FGAudioSource;  // effects
    float _effectsVolume = 0.f;
    float _musicVolume = 0.f;

    // The switch. Writing EnableSounds also enables or disables both sources;
    // MusicEnabled and EffectsEnabled only their own.
    bool EnableSounds() const { return _soundEnabled; }
    void EnableSounds(bool value);
    bool MusicEnabled() const { return _soundEnabled; }
    void MusicEnabled(bool value);
    bool EffectsEnabled() const { return _soundEnabled; }
    void EffectsEnabled(bool value);

    void EffectsVolume(float value);
    void MusicVolume(float value);
    const engine::ClipRef& DefaultBGClip() const { return _defaultBGClip; }
    void DefaultBGClip(engine::ClipRef clip) { _defaultBGClip = std::move(clip); }

    /// Once, overlapping other effects; only while the switch is on.
    void PlayEffect(const engine::ClipRef& clip);
    /// As the effects source's own clip, looped or not, whatever the switch says.
    void PlayEffect(const engine::ClipRef& clip, bool loop);
    void StopEffect(const engine::ClipRef& clip);
    void PlayVocal(const engine::ClipRef& clip);
    bool IsEffectsPlaying() const;

    /// Loops the clip on the music source (switch on, clip given).
    void PlayBackgroundMusic(const engine::ClipRef& clip);
    /// Makes the clip the music source's clip and stops it (switch on, clip given).
    void StopBackgroundMusic(const engine::ClipRef& clip);
    /// The default music, or a warning when there is none.
    void Play();

    /// Focus lost / regained: switch and both sources off / on.
    void Pause();
    void Resume();

    /// Stores the switch as "True" or "False" and flushes the store.
    void PersistSetting();

    void awake() override;

private:
    // Adds the two sources and reads the stored switch; once.
    void setUp();
    bool setUp_ = false;
};

}  // namespace game
