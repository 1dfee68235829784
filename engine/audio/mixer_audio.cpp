#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

class MixerAudio : public AudioBackend {
public:
    MixerAudio() { owner_.assign(kChannels, 0); }
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [k, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        for (auto& [k, m] : music_)
            if (m) Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool silent() const override { return false; }

    int play(const AudioClip& clip, bool loop, float volume, bool music) override {
        if (clip.path.empty()) return 0;
        const std::string file = resolve(clip.path);
        if (music) {
            Mix_Music* m = loadMusic(file);
            if (!m || Mix_PlayMusic(m, loop ? -1 : 0) != 0) return 0;
            Mix_VolumeMusic(toMix(volume));
            musicHandle_ = next_++;
            return musicHandle_;
        }
        Mix_Chunk* c = loadChunk(file);
        if (!c) return 0;
        const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;
        Mix_Volume(channel, toMix(volume));
        const int h = next_++;
        owner_[static_cast<size_t>(channel)] = h;
        channelOf_[h] = channel;
        return h;
    }

    void stop(int h) override {
        if (h == musicHandle_) {
            Mix_HaltMusic();
            musicHandle_ = 0;
            return;
        }
        if (int ch = channel(h); ch >= 0) Mix_HaltChannel(ch);
        channelOf_.erase(h);
    }

    bool isPlaying(int h) const override {
        if (h && h == musicHandle_) return Mix_PlayingMusic() != 0;
        const int ch = channel(h);
        return ch >= 0 && Mix_Playing(ch) != 0;
    }

    void setVolume(int h, float v) override {
        if (h && h == musicHandle_) Mix_VolumeMusic(toMix(v));
        else if (int ch = channel(h); ch >= 0) Mix_Volume(ch, toMix(v));
    }

    void pause(int h, bool paused) override {
        if (h && h == musicHandle_) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (int ch = channel(h); ch >= 0) {
            paused ? Mix_Pause(ch) : Mix_Resume(ch);
        }
    }

private:
    static int toMix(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME); }

    // The channel still playing this handle's sound (a channel is reused by later sounds).
    int channel(int h) const {
        auto it = channelOf_.find(h);
        if (it == channelOf_.end()) return -1;
        return owner_[static_cast<size_t>(it->second)] == h ? it->second : -1;
    }

    static std::string resolve(const std::string& path) {
        if (std::filesystem::path(path).is_absolute() || std::filesystem::exists(path)) return path;
        return assetPath(path).string();
    }

    float clipSeconds(const std::string& path, bool music) override {
        if (!music) return wavSeconds(path);
        // Loaded once: the same music plays later from the cache.
        Mix_Music* m = loadMusic(resolve(path));
        const double seconds = m ? Mix_MusicDuration(m) : -1.0;
        return seconds > 0.0 ? float(seconds) : 0.f;
    }

    Mix_Chunk* loadChunk(const std::string& file) {
        auto [it, fresh] = chunks_.try_emplace(file, nullptr);
        if (fresh) {
            it->second = Mix_LoadWAV(file.c_str());
            if (!it->second) log::warning("cannot load sound " + file + ": " + Mix_GetError());
        }
        return it->second;
    }

    Mix_Music* loadMusic(const std::string& file) {
        auto [it, fresh] = music_.try_emplace(file, nullptr);
        if (fresh) {
            it->second = Mix_LoadMUS(file.c_str());
            if (!it->second) log::warning("cannot load music " + file + ": " + Mix_GetError());
        }
        return it->second;
    }

    int next_ = 1;
    int musicHandle_ = 0;
    std::vector<int> owner_;
    std::map<int, int> channelOf_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("no audio device (") + SDL_GetError() + "); sound is silent");
        return makeSilentAudio();
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::info(std::string("no audio device (") + Mix_GetError() + "); sound is silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return makeSilentAudio();
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerAudio>();
}

}  // namespace engine
