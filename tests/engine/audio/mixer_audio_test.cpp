// The SDL2_mixer backend on SDL's dummy audio driver: music loops on its own
// channel while effects overlap; pausing and stopping reach the right sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/mixer_audio.h"

namespace {

// One second of a quiet 440 Hz-ish square wave, 16-bit mono.
std::filesystem::path writeTone(const char* name) {
    const auto path = std::filesystem::temp_directory_path() / name;
    const uint32_t rate = 22050, samples = rate;
    std::vector<int16_t> data(samples);
    for (uint32_t i = 0; i < samples; ++i) data[i] = (i / 25) % 2 ? 2000 : -2000;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4), u32(36 + samples * 2), f.write("WAVE", 4);
    f.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4), u32(samples * 2);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(samples * 2));
    return path;
}

}  // namespace

TEST(MixerAudio, MusicAndOverlappingEffects) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::makeMixerAudio();
    if (backend->silent()) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    const engine::AudioClip tone{"tone", writeTone("terminus_tone.wav").string(), 1.f};
    const engine::AudioClip missing{"missing", "/nonexistent/terminus.wav", 1.f};

    const int music = backend->play(tone, true, 0.5f, true);
    const int a = backend->play(tone, false, 1.f, false);
    const int b = backend->play(tone, false, 1.f, false);
    ASSERT_NE(music, 0);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_TRUE(backend->isPlaying(music));
    EXPECT_TRUE(backend->isPlaying(a));
    EXPECT_TRUE(backend->isPlaying(b));

    backend->stop(a);
    EXPECT_FALSE(backend->isPlaying(a));
    EXPECT_TRUE(backend->isPlaying(b)) << "stopping one effect leaves the other";
    EXPECT_TRUE(backend->isPlaying(music));
    backend->pause(music, true);
    backend->stop(music);
    EXPECT_FALSE(backend->isPlaying(music));
    EXPECT_TRUE(backend->isPlaying(b));
    EXPECT_EQ(backend->play(missing, false, 1.f, false), 0) << "a clip that cannot load plays nothing";
    unsetenv("SDL_AUDIODRIVER");
}

// The device opens on a thread of its own; an effect's length is read from
// its file whether or not the opening has finished.
TEST(MixerAudio, AnEffectsLengthNeedsNoOpenDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto tone = writeTone("terminus_tone_length.wav");
    auto backend = engine::makeMixerAudio();
    EXPECT_NEAR(backend->clipSeconds(tone.string(), false), 1.0, 1e-3);
    backend->silent();  // waits for the opening
    EXPECT_NEAR(backend->clipSeconds(tone.string(), false), 1.0, 1e-3) << "the same once it has opened";
    backend.reset();
    unsetenv("SDL_AUDIODRIVER");
}
