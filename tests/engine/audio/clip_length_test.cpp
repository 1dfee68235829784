// A clip's length read from its WAV header agrees with SDL reading the whole
// file, for the plain files it reads itself and those it leaves to SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace {

struct Wav {
    const char* name;
    uint16_t format, channels;
    uint32_t rate;
    uint16_t bits;
    uint32_t frames;
    uint32_t oddChunk = 0;    // bytes of a LIST chunk before the data (odd: padded)
    uint32_t claimed = 0;     // data bytes the header claims, when not the real ones
};

std::filesystem::path write(const Wav& w) {
    const auto path = std::filesystem::temp_directory_path() / (std::string("terminus_clip_") + w.name + ".wav");
    const uint32_t block = uint32_t(w.bits / 8) * w.channels, bytes = w.frames * block;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t list = w.oddChunk ? 8 + w.oddChunk + (w.oddChunk & 1u) : 0;
    f.write("RIFF", 4), u32(36 + list + bytes), f.write("WAVE", 4);
    f.write("fmt ", 4), u32(16), u16(w.format), u16(w.channels), u32(w.rate), u32(w.rate * block), u16(uint16_t(block)),
        u16(w.bits);
    if (w.oddChunk) {
        f.write("LIST", 4), u32(w.oddChunk);
        f.write(std::string(w.oddChunk + (w.oddChunk & 1u), 'x').data(), w.oddChunk + (w.oddChunk & 1u));
    }
    f.write("data", 4), u32(w.claimed ? w.claimed : bytes);
    f.write(std::string(bytes, '\0').data(), bytes);
    return path;
}

// What SDL makes of the whole file, by the same rule.
float sdlSeconds(const std::string& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return 0.f;
    SDL_FreeWAV(data);
    const double frameBytes = double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    return spec.freq > 0 && frameBytes > 0 ? float(bytes / frameBytes / spec.freq) : 0.f;
}

}  // namespace

TEST(ClipLength, TheHeaderSaysWhatSdlReadsFromTheWholeFile) {
    const Wav cases[] = {
        {"mono16", 1, 1, 22050, 16, 22050},
        {"stereo8", 1, 2, 44100, 8, 30000},
        {"float", 3, 1, 48000, 32, 12000},
        {"after_an_odd_chunk", 1, 1, 22050, 16, 5000, 7},
        {"cut_short", 1, 1, 22050, 16, 1000, 0, 400000},
        {"compressed", 2, 1, 22050, 4, 1000},
    };
    for (const Wav& w : cases) {
        SCOPED_TRACE(w.name);
        const std::string path = write(w).string();
        EXPECT_EQ(engine::wavSeconds(path), sdlSeconds(path));
        std::filesystem::remove(path);
    }
    EXPECT_EQ(engine::wavSeconds("/nonexistent/terminus.wav"), 0.f);
}
