/*
 * Tracks one main sound by handle and a list of overlapping one-shots, and passes their control to
 * the run's audio backend. Handle 0 means no main sound. Disabling pauses the main sound so that
 * enabling can resume it, but stops the one-shots for good.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"

namespace engine {

namespace {
constexpr size_t kHistory = 64;
void remember(std::vector<std::string>& h, const std::string& name) {
    if (h.size() >= kHistory) h.erase(h.begin());
    h.push_back(name);
}
}  // namespace

void AudioSource::play() {
    if (!clip) return;
    // The old sound is stopped even when the source is disabled; then nothing new starts.
    if (handle_) audio().stop(handle_);
    handle_ = 0;
    if (!isActiveAndEnabled()) return;
    handle_ = audio().play(*clip, loop, volume_, loop && loopAsMusic);
    remember(history_, clip->name);
}

void AudioSource::stop() {
    if (handle_) audio().stop(handle_);
    handle_ = 0;
}

void AudioSource::playOneShot(const ClipRef& c) {
    if (!c || !isActiveAndEnabled()) return;
    // Finished handles are dropped here, so the list does not keep growing as effects are played.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](int h) { return !audio().isPlaying(h); }),
                    oneShots_.end());
    if (int h = audio().play(*c, false, volume_, false)) oneShots_.push_back(h);
    remember(history_, c->name);
}

bool AudioSource::isPlaying() const { return handle_ && audio().isPlaying(handle_); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (handle_) audio().setVolume(handle_, volume_);
}

void AudioSource::onEnable() {
    if (handle_ && wasPlaying_) audio().pause(handle_, false);
}

void AudioSource::onDisable() {
    wasPlaying_ = isPlaying();
    if (handle_) audio().pause(handle_, true);
    for (int h : oneShots_) audio().stop(h);
    oneShots_.clear();
}

void AudioSource::onDestroyComponent() {
    stop();
    for (int h : oneShots_) audio().stop(h);
    oneShots_.clear();
}

}  // namespace engine
