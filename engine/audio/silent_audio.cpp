#include <map>

#include "engine/audio/audio_backend.h"

namespace engine {
namespace {
// Keeps what would play, so headless runs behave like windowed ones.
class SilentAudio : public AudioBackend {
public:
    bool silent() const override { return true; }
    int play(const AudioClip&, bool loop, float, bool) override {
        const int h = next_++;
        playing_[h] = loop;
        return h;
    }
    void stop(int h) override { playing_.erase(h); }
    bool isPlaying(int h) const override { return playing_.count(h) > 0; }
    void setVolume(int, float) override {}
    void pause(int, bool) override {}

private:
    int next_ = 1;
    std::map<int, bool> playing_;
};

std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    return backend;
}
}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudio() { return std::make_unique<SilentAudio>(); }
AudioBackend& audio() { return *current(); }
void installAudio(std::unique_ptr<AudioBackend> backend) { current() = backend ? std::move(backend) : makeSilentAudio(); }

}  // namespace engine
