/*
 * Keeps the one backend the engine plays through, a silent one until installAudio puts another in
 * its place. The silent one makes no sound: play hands out a fresh handle and notes when that
 * voice would end, and isPlaying answers from the note and the world's clock.
 */
#include <map>

#include "engine/audio/audio_backend.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Keeps what would play, so headless runs behave like windowed ones: a
// one-shot ends after its clip's length of the world's unscaled time.
class SilentAudio : public AudioBackend {
public:
    bool silent() const override { return true; }
    int play(const AudioClip& clip, bool loop, float, bool) override {
        const double t = now();
        // Ended one-shots are cleared on the next play, so effects do not pile up; loops stay
        // until stop.
        std::erase_if(playing_, [t](const auto& v) { return !v.second.loop && t >= v.second.endsAt; });
        const int h = next_++;
        // A 1.5 second clip begun at 10.0 counts as playing until 11.5.
        playing_[h] = Voice{loop, t + clip.lengthSeconds};
        return h;
    }
    void stop(int h) override { playing_.erase(h); }
    bool isPlaying(int h) const override {
        auto it = playing_.find(h);
        if (it == playing_.end()) return false;
        return it->second.loop || now() < it->second.endsAt;
    }
    void setVolume(int, float) override {}
    void pause(int, bool) override {}

private:
    struct Voice {
        bool loop;
        double endsAt;
    };
    static double now() {
        World* w = World::currentOrNull();
        return w ? w->time().unscaledTime : 0.0;
    }
    int next_ = 1;
    std::map<int, Voice> playing_;
};

std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    return backend;
}
}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudio() { return std::make_unique<SilentAudio>(); }
AudioBackend& audio() { return *current(); }
// The previous backend is destroyed here, so a reference from audio() must not be held across this
// call.
void installAudio(std::unique_ptr<AudioBackend> backend) { current() = backend ? std::move(backend) : makeSilentAudio(); }

}  // namespace engine
