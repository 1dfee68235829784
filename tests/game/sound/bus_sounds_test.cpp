// The bus's own sounds: the engine's hum rises through its loops with the
// revs in each gear and drops at a shift, stops with the engine and with the sound switch; the brakes hiss
// when the bus comes to rest on them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/game_core_fixture.h"
#include "game/sound/audio_clips_source.h"
#include "game/sound/bus_sounds.h"
#include "game/sound/sound_manager.h"

using game::BusSounds;

namespace {
class BusSoundsTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        world().create("Clips").add<game::AudioClipsSource>().LoadGameClips();
        engine::Object& bus = world().create("Bus");
        vehicle = &bus.add<engine::VehicleController>();
        vehicle->setMaxSpeed(80.f);
        sounds = &bus.add<BusSounds>();
        frames(2);
    }
    // Holds the bus at `kmh` along its heading for a few frames.
    void driveAt(float kmh) {
        for (int i = 0; i < 5; ++i) {
            vehicle->body()->setVelocity({0.f, kmh / 3.6f});
            frames(1);
        }
    }
    float loudness(size_t loop) const {
        const auto& l = sounds->loops()[loop];
        return l && l->isPlaying() ? l->volume() : 0.f;
    }
    long played(const char* clip) const {
        const auto& h = game::SoundManager::Instance()->_FGAudioSource->history();
        return std::count(h.begin(), h.end(), clip);
    }
    engine::VehicleController* vehicle = nullptr;
    BusSounds* sounds = nullptr;
};
}  // namespace

TEST_F(BusSoundsTest, TheHumClimbsWithTheSpeedAndStopsWithTheEngineOrTheSwitch) {
    driveAt(0.f);
    EXPECT_GT(loudness(0), 0.f) << "idle when standing";
    EXPECT_EQ(loudness(3), 0.f);
    // Top speed 80: second gear runs to 62 %, about 50 km/h.
    driveAt(47.f);
    EXPECT_EQ(loudness(0), 0.f);
    EXPECT_GT(loudness(2) + loudness(3), loudness(1)) << "high revs at the top of second gear";
    driveAt(60.f);
    EXPECT_STREQ(vehicle->gearLetter(), "3");
    EXPECT_GT(loudness(1), loudness(3)) << "the revs drop after the shift into third";

    vehicle->stopEngine();
    driveAt(0.f);
    for (size_t i = 0; i < BusSounds::kLoops; ++i) EXPECT_EQ(loudness(i), 0.f) << "silent when off, loop " << i;
    vehicle->startEngine();
    game::SoundManager::Instance()->EnableSounds(false);
    frames(1);
    for (size_t i = 0; i < BusSounds::kLoops; ++i) EXPECT_EQ(loudness(i), 0.f) << "the sound switch, loop " << i;
}

TEST_F(BusSoundsTest, TheBrakesHissOnceWhenTheBusComesToRestOnThem) {
    driveAt(30.f);
    vehicle->control.brake = 1.f;
    driveAt(0.f);
    EXPECT_EQ(played("brake_hiss"), 1);
    driveAt(0.f);
    EXPECT_EQ(played("brake_hiss"), 1) << "standing on the brake does not hiss again";
    vehicle->control.brake = 0.f;
    driveAt(30.f);
    driveAt(0.f);
    EXPECT_EQ(played("brake_hiss"), 1) << "coasting to rest lets no air out";
}
