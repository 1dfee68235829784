#include "game/sound/bus_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/sound_manager.h"

namespace game {
namespace {
constexpr float kRollingKmh = 5.f;     // a stop from above this hisses
constexpr float kStandingKmh = 1.f;
constexpr float kBrakeHeld = 0.3f;
constexpr float kStillTimeScale = 0.5f;  // below it the game stands still

bool soundOn() {
    const SoundManager* sound = SoundManager::Instance();
    return sound && sound->EnableSounds() && AudioClipsSource::Instance;
}
}  // namespace

std::array<float, BusSounds::kLoops> BusSounds::loopVolumes(float revs, float throttle) {
    revs = std::clamp(revs, 0.f, 1.f);
    throttle = std::clamp(throttle, 0.f, 1.f);
    const float at = revs * static_cast<float>(kLoops - 1);
    // Under the music at idle, well over it when the engine works hard.
    const float loudness = 0.25f + 0.35f * revs + 0.15f * throttle;
    std::array<float, kLoops> v{};
    for (size_t i = 0; i < kLoops; ++i) v[i] = std::max(0.f, 1.f - std::abs(at - static_cast<float>(i))) * loudness;
    return v;
}

void BusSounds::start() {
    if (!vehicle) vehicle = get<engine::VehicleController>();
    for (auto& loop : loops_) {
        auto& source = object().add<engine::AudioSource>();
        source.loop = true;
        source.loopAsMusic = false;
        source.setVolume(0.f);
        loop = source;
    }
}

void BusSounds::silence() {
    for (auto& loop : loops_) {
        if (loop && loop->isPlaying()) loop->stop();
    }
}

void BusSounds::update() {
    const engine::VehicleController* v = vehicle.get();
    if (!v || !soundOn() || world().time().timeScale < kStillTimeScale) {
        silence();
        return;
    }
    const float speed = v->speed();
    const float throttle = v->control.throttle;

    // The hiss: air let out once the bus has come to rest on the brake.
    if (speed > kRollingKmh) rolling_ = true;
    if (rolling_ && speed < kStandingKmh) {
        if (v->control.brake > kBrakeHeld) SoundManager::Instance()->PlayEffect(AudioClipsSource::Instance->BrakeHiss);
        rolling_ = false;
    }

    if (!v->engineRunning()) {
        silence();
        return;
    }
    // The revs climb through each gear and drop at a shift, as a gearbox sounds.
    const float revs = std::clamp(0.15f + 0.65f * v->engineRevs() + 0.2f * throttle, 0.f, 1.f);
    const auto volumes = loopVolumes(revs, throttle);
    const auto& clips = AudioClipsSource::Instance->EngineLoops;
    for (size_t i = 0; i < kLoops; ++i) {
        engine::AudioSource* source = loops_[i].get();
        if (!source) continue;
        source->setVolume(volumes[i]);
        // Every loop runs while the engine does, so the crossfade never restarts one.
        if (!source->isPlaying()) {
            source->clip = clips[i];
            source->play();
        }
    }
}

}  // namespace game
