#include "game/sound/audio_clips_source.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/assets.h"
#include "engine/ui/button.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Seconds of sound in a PCM WAV file; 0 when it cannot be read.
float wavSeconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0.f;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return 0.f;
    uint32_t byteRate = 0;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const uint32_t size = le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0.f;
            byteRate = le32(fmt.data() + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            return byteRate ? float(size) / float(byteRate) : 0.f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0.f;
}
}  // namespace

engine::ClipRef loadSoundClip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    const auto path = engine::assetPath("sounds/" + name + ".wav");
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        clip->path = path.string();
        clip->lengthSeconds = wavSeconds(path);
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
