#pragma once
// An audio source on an object: one clip at a time (looped for music) plus
// overlapping one-shot effects. Disabling the component silences it.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    /// A looped clip plays as the music stream (one at a time) unless this is
    /// false: an engine's hum loops alongside the music.
    bool loopAsMusic = true;

    void play();
    void stop();
    /// Plays a clip once alongside whatever already plays.
    void playOneShot(const ClipRef& clip);
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float v);
    /// Last clips started, for tests and the console (newest last).
    const std::vector<std::string>& history() const { return history_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroyComponent() override;

private:
    int handle_ = 0;
    std::vector<int> oneShots_;
    float volume_ = 1.f;
    bool wasPlaying_ = false;
    std::vector<std::string> history_;
};

}  // namespace engine
