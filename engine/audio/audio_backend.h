#pragma once
// Where audio sources send their sound. The silent backend keeps the state
// (what plays, looped or not) without an audio device; the SDL2_mixer one
// plays it for real.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool silent() const = 0;
    /// Starts a clip; returns a handle for stop and isPlaying (0 when nothing plays).
    virtual int play(const AudioClip& clip, bool loop, float volume, bool music) = 0;
    virtual void stop(int handle) = 0;
    virtual bool isPlaying(int handle) const = 0;
    virtual void setVolume(int handle, float volume) = 0;
    virtual void pause(int handle, bool paused) = 0;
    /// Seconds of sound in a file: an effect's WAV through SDL's own loader;
    /// music (Ogg Vorbis) through the mixer, so 0 where none is open (music
    /// loops, so a silent run never needs it). 0 when it cannot be read.
    virtual float clipSeconds(const std::string& path, bool music);
};

/// Seconds of sound in a WAV file, read by SDL (no audio device needed); 0
/// when it cannot be read.
float wavSeconds(const std::string& path);

/// The backend of the run (silent until the application installs another).
AudioBackend& audio();
void installAudio(std::unique_ptr<AudioBackend> backend);
std::unique_ptr<AudioBackend> makeSilentAudio();

}  // namespace engine
