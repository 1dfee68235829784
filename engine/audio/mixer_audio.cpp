/*
 * Plays sound through SDL2_mixer, opened in the background where threads allow. makeMixerAudio()
 * returns an OpeningAudio, which sets up openDevice() and, at the first call that needs the
 * result, creates a MixerAudio or the silent backend and forwards to it from then on. MixerAudio
 * gives out increasing integer handles for effects on mixer channels and for the single music
 * stream, and keeps loaded files cached until it is destroyed. Neither class takes a lock, so
 * their methods should be called from one thread.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL.h>
#include "engine/core/sdl_library.h"
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine {
namespace {

// Sizes both the mixer's channels and owner_, so a channel number can index owner_ directly.
constexpr int kChannels = 32;

// SDL2_mixer and its codecs are opened with the first window's sound, not at start-up.
#define MIXER_CALLS(X)                                                                                          \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV)         \
    X(Mix_LoadMUS) X(Mix_FreeChunk) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_HaltChannel)   \
    X(Mix_HaltMusic) X(Mix_Volume) X(Mix_VolumeMusic) X(Mix_Playing) X(Mix_PlayingMusic) X(Mix_Pause)         \
    X(Mix_Resume) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_MusicDuration)
TERMINUS_LIBRARY_CALLS(MixerCalls, MIXER_CALLS)
SharedLibrary mixerLibrary{"libSDL2_mixer-2.0.so.0"};

class MixerAudio : public AudioBackend {
public:
    explicit MixerAudio(const MixerCalls& calls) : mix_(calls) { owner_.assign(kChannels, 0); }
    ~MixerAudio() override {
        // Playback stops before the chunks and music are freed, since the mixer reads from them
        // while they sound. Null cache entries stand for files that failed to load. The audio
        // subsystem, started in openDevice(), is shut down last.
        mix_.Mix_HaltChannel(-1);
        mix_.Mix_HaltMusic();
        for (auto& [k, c] : chunks_)
            if (c) mix_.Mix_FreeChunk(c);
        for (auto& [k, m] : music_)
            if (m) mix_.Mix_FreeMusic(m);
        mix_.Mix_CloseAudio();
        mix_.Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool silent() const override { return false; }

    int play(const AudioClip& clip, bool loop, float volume, bool music) override {
        if (clip.path.empty()) return 0;
        const std::string file = resolve(clip.path);
        if (music) {
            Mix_Music* m = loadMusic(file);
            if (!m || mix_.Mix_PlayMusic(m, loop ? -1 : 0) != 0) return 0;
            mix_.Mix_VolumeMusic(toMix(volume));
            // A new handle makes the previous music's handle stale: if music 4 is replaced by 7,
            // stop(4) finds no channel for it and leaves 7 playing.
            musicHandle_ = next_++;
            return musicHandle_;
        }
        Mix_Chunk* c = loadChunk(file);
        if (!c) return 0;
        // -1 asks for the first free channel; with all 32 busy the mixer returns -1 and the effect
        // is dropped with handle 0.
        const int channel = mix_.Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;
        // A channel keeps the volume of its previous sound, so it has to be set again for the new
        // one.
        mix_.Mix_Volume(channel, toMix(volume));
        const int h = next_++;
        owner_[static_cast<size_t>(channel)] = h;
        channelOf_[h] = channel;
        return h;
    }

    void stop(int h) override {
        if (h == musicHandle_) {
            mix_.Mix_HaltMusic();
            musicHandle_ = 0;
            return;
        }
        if (int ch = channel(h); ch >= 0) mix_.Mix_HaltChannel(ch);
        channelOf_.erase(h);
    }

    bool isPlaying(int h) const override {
        if (h && h == musicHandle_) return mix_.Mix_PlayingMusic() != 0;
        const int ch = channel(h);
        return ch >= 0 && mix_.Mix_Playing(ch) != 0;
    }

    void setVolume(int h, float v) override {
        if (h && h == musicHandle_) mix_.Mix_VolumeMusic(toMix(v));
        else if (int ch = channel(h); ch >= 0) mix_.Mix_Volume(ch, toMix(v));
    }

    void pause(int h, bool paused) override {
        if (h && h == musicHandle_) {
            paused ? mix_.Mix_PauseMusic() : mix_.Mix_ResumeMusic();
        } else if (int ch = channel(h); ch >= 0) {
            paused ? mix_.Mix_Pause(ch) : mix_.Mix_Resume(ch);
        }
    }

private:
    // The mixer's range ends at 128, so 0.5 becomes 64; fractions are cut off.
    static int toMix(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME); }

    // The channel still playing this handle's sound (a channel is reused by later sounds).
    int channel(int h) const {
        // Both tables must agree. If sound 5 ran on channel 2 and sound 9 took that channel later,
        // channelOf_[5] is still 2 but owner_[2] is 9, so handle 5 gives -1 and cannot stop or
        // change sound 9.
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
        const double seconds = m ? mix_.Mix_MusicDuration(m) : -1.0;
        return seconds > 0.0 ? float(seconds) : 0.f;
    }

    Mix_Chunk* loadChunk(const std::string& file) {
        // A failed load stays cached as null, so the file is not tried again and the warning
        // appears once. The cache owns the chunk, and callers must not free it.
        auto [it, fresh] = chunks_.try_emplace(file, nullptr);
        if (fresh) {
            it->second = mix_.Mix_LoadWAV(file.c_str());
            if (!it->second) log::warning("cannot load sound " + file + ": " + sdl().SDL_GetError());
        }
        return it->second;
    }

    Mix_Music* loadMusic(const std::string& file) {
        auto [it, fresh] = music_.try_emplace(file, nullptr);
        if (fresh) {
            it->second = mix_.Mix_LoadMUS(file.c_str());
            if (!it->second) log::warning("cannot load music " + file + ": " + sdl().SDL_GetError());
        }
        return it->second;
    }

    const MixerCalls& mix_;
    int next_ = 1;
    int musicHandle_ = 0;
    std::vector<int> owner_;
    std::map<int, int> channelOf_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

// Opens the library and the device: the library's calls when both opened,
// else why not. Run on a thread of its own: a sound server that is not there
// can keep it waiting a tenth of a second or more, and the first frame does
// not wait for it.
struct Opened {
    const MixerCalls* mix = nullptr;
    std::string why;
    bool noLibrary = false;
};

Opened openDevice() {
    const MixerCalls* calls = MixerCalls::get(mixerLibrary);
    if (!calls) return {nullptr, mixerLibrary.error() + " (install the libsdl2-mixer-2.0-0 package)", true};
    const MixerCalls& mix = *calls;
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return {nullptr, sdl().SDL_GetError()};
    mix.Mix_Init(MIX_INIT_OGG);
    if (mix.Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the clean-up calls, which could change SDL's last error.
        std::string why = sdl().SDL_GetError();
        mix.Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, why};
    }
    mix.Mix_AllocateChannels(kChannels);
    return {calls, {}};
}

// The mixer once its device is open (or silence when none opened). The first
// call that needs the device waits for the opening; an effect's length never
// does (read from its file), nor does music's, which only the silent backend
// would read and which it reads as 0.
#ifdef __EMSCRIPTEN__
constexpr auto kOpenPolicy = std::launch::deferred;  // one thread in the browser: opened at the first call
#else
constexpr auto kOpenPolicy = std::launch::async;
#endif

class OpeningAudio : public AudioBackend {
public:
    OpeningAudio() : opening_(std::async(kOpenPolicy, openDevice)) {}
    // Collects the result even if no sound was played, so that a device that did open is taken
    // over by a MixerAudio, whose destructor closes it.
    ~OpeningAudio() override { ready(); }

    bool silent() const override { return ready().silent(); }
    int play(const AudioClip& clip, bool loop, float volume, bool music) override {
        return ready().play(clip, loop, volume, music);
    }
    void stop(int h) override { ready().stop(h); }
    bool isPlaying(int h) const override { return ready().isPlaying(h); }
    void setVolume(int h, float v) override { ready().setVolume(h, v); }
    void pause(int h, bool paused) override { ready().pause(h, paused); }
    float clipSeconds(const std::string& path, bool music) override {
        // A zero wait just polls. A deferred opening reports deferred rather than ready, so in the
        // browser lengths come from the base class until another call opens the device.
        if (!backend_ && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return AudioBackend::clipSeconds(path, music);
        return ready().clipSeconds(path, music);
    }

private:
    AudioBackend& ready() const {
        if (!backend_) {
            // get() may be called once on this future, so the backend is kept and later calls skip
            // this block. The log line about missing sound therefore appears once too.
            const Opened o = opening_.get();
            if (o.mix) {
                backend_ = std::make_unique<MixerAudio>(*o.mix);
            } else {
                if (o.noLibrary)
                    log::error("sound is silent: " + o.why);
                else
                    log::info("no audio device (" + o.why + "); sound is silent");
                backend_ = makeSilentAudio();
            }
        }
        return *backend_;
    }

    mutable std::future<Opened> opening_;
    mutable std::unique_ptr<AudioBackend> backend_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudio() { return std::make_unique<OpeningAudio>(); }

}  // namespace engine
