/*
 * Plays effects and music through two audio sources on its own object, both under the one switch
 * _soundEnabled. The playing, volume and switch methods call setUp first, so they also work when
 * reached before awake. A changed switch lives only in memory until PersistSetting writes it to
 * the preference store, where setUp reads it on the next run.
 */
#include "game/sound/sound_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/settings/settings.h"
#include "engine/store/pref_store.h"
#include "game/core/pref_keys.h"

namespace game {
namespace {
// " True " gives "true", and text of nothing but spaces gives an empty string. The casts to
// unsigned char are needed because isspace and tolower are undefined for negative char values.
std::string trimmedLower(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string out(text.substr(b, e - b));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void SoundManager::awake() { setUp(); }

void SoundManager::setUp() {
    if (setUp_) return;
    // Marked before the work starts, so later calls return at once and the object never gets a
    // second pair of sources.
    setUp_ = true;
    _FGAudioSource = engine::Ref<engine::AudioSource>(object().add<engine::AudioSource>());
    _BGAudioSource = engine::Ref<engine::AudioSource>(object().add<engine::AudioSource>());
    // The player's volumes from the options file, under the one switch.
    _FGAudioSource->setVolume(engine::currentSettings().effectsVolume);
    _BGAudioSource->setVolume(engine::currentSettings().musicVolume);
    // A missing key reads as the current switch; anything but a boolean leaves it on.
    auto& store = engine::prefs();
    const std::string stored =
        store.hasKey(keys::SoundsSettings) ? store.getString(keys::SoundsSettings) : (_soundEnabled ? "True" : "False");
    const std::string value = trimmedLower(stored);
    if (value == "true") {
        _soundEnabled = true;
    } else if (value == "false") {
        _soundEnabled = false;
    }
}

void SoundManager::EnableSounds(bool value) {
    setUp();
    _soundEnabled = value;
    if (_BGAudioSource) _BGAudioSource->setEnabled(value);
    if (_FGAudioSource) _FGAudioSource->setEnabled(value);
}

// Moves the shared switch but only the music source. After false, PlayEffect(clip) and PlayVocal
// return early too, since they test the same flag.
void SoundManager::MusicEnabled(bool value) {
    setUp();
    _soundEnabled = value;
    if (_BGAudioSource) _BGAudioSource->setEnabled(value);
}

void SoundManager::EffectsEnabled(bool value) {
    setUp();
    _soundEnabled = value;
    if (_FGAudioSource) _FGAudioSource->setEnabled(value);
}

void SoundManager::EffectsVolume(float value) {
    setUp();
    // The field is bounded only from below, the source on both sides: 1.5 is kept as 1.5 but
    // played at 1, and -0.2 becomes 0 in both.
    _effectsVolume = std::max(value, 0.f);
    if (_FGAudioSource) _FGAudioSource->setVolume(std::clamp(_effectsVolume, 0.f, 1.f));
}

void SoundManager::MusicVolume(float value) {
    setUp();
    _musicVolume = std::max(value, 0.f);
    if (_BGAudioSource) _BGAudioSource->setVolume(std::clamp(_musicVolume, 0.f, 1.f));
}

void SoundManager::PlayEffect(const engine::ClipRef& clip) {
    setUp();
    if (!_soundEnabled || !clip || !_FGAudioSource) return;
    _FGAudioSource->playOneShot(clip);
}

void SoundManager::PlayEffect(const engine::ClipRef& clip, bool loop) {
    setUp();
    if (!_FGAudioSource) return;
    _FGAudioSource->clip = clip;
    _FGAudioSource->loop = loop;
    _FGAudioSource->play();
}

// The clip argument is ignored: whatever the effects source is playing stops.
void SoundManager::StopEffect(const engine::ClipRef&) {
    setUp();
    if (_FGAudioSource) _FGAudioSource->stop();
}

void SoundManager::PlayVocal(const engine::ClipRef& clip) {
    setUp();
    if (!_soundEnabled || !clip || !_FGAudioSource) return;
    // Vocals share the effects source, so the current sound is cut off before its clip is
    // replaced.
    _FGAudioSource->stop();
    _FGAudioSource->clip = clip;
    _FGAudioSource->play();
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource && _FGAudioSource->isPlaying(); }

void SoundManager::PlayBackgroundMusic(const engine::ClipRef& clip) {
    setUp();
    // With the switch off or a null clip, this returns before touching the source, so its present
    // clip stays assigned.
    if (!_soundEnabled || !clip || !_BGAudioSource) return;
    _BGAudioSource->clip = clip;
    _BGAudioSource->loop = true;
    _BGAudioSource->play();
}

void SoundManager::StopBackgroundMusic(const engine::ClipRef& clip) {
    setUp();
    if (!_soundEnabled || !clip || !_BGAudioSource) return;
    _BGAudioSource->clip = clip;
    _BGAudioSource->loop = true;
    _BGAudioSource->stop();
}

void SoundManager::Play() {
    if (!_defaultBGClip) {
        engine::log::warning("Default Audio Clip is required for SoundManager ");
        return;
    }
    // Goes through the normal path, so the switch still decides whether the default music starts.
    PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::Pause() { EnableSounds(false); }
void SoundManager::Resume() { EnableSounds(true); }

// Stores the switch as it stands now, in the words setUp parses. A call between Pause and Resume
// would therefore save "False", because Pause uses the same flag.
void SoundManager::PersistSetting() {
    engine::prefs().setString(keys::SoundsSettings, _soundEnabled ? "True" : "False");
    engine::prefs().flush();
}

}  // namespace game
