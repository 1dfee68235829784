#pragma once
// The bus's own sounds in a level: the engine's hum, whose pitch and loudness
// follow the engine's revs through the gears (idle when standing, silent when off), and the
// air brakes' hiss as the bus comes to rest on the brake. Everything is
// under the game's one sound switch and quiet while the game stands still
// (paused, a result panel, out of focus).
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class VehicleController;
}

namespace game {

class BusSounds : public engine::Behaviour {
public:
    /// The bus's controller (the one on this object when unset).
    engine::Ref<engine::VehicleController> vehicle;

    static constexpr size_t kLoops = 4;
    /// Loudness of each engine loop (idle first) at `revs` (0 idle to 1 full)
    /// and the pedal: the two loops nearest the revs, crossfaded, louder as
    /// the engine works harder.
    static std::array<float, kLoops> loopVolumes(float revs, float throttle);

    /// The engine loops, idle first (for tests and the console).
    const std::array<engine::Ref<engine::AudioSource>, kLoops>& loops() const { return loops_; }

protected:
    void start() override;
    void update() override;
    void onDisable() override { silence(); }

private:
    void silence();
    std::array<engine::Ref<engine::AudioSource>, kLoops> loops_;
    bool rolling_ = false;  // moving since the last hiss
};

}  // namespace game
