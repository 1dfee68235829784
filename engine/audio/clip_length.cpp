/*
 * Finds how long a sound file lasts. wavSeconds() first tries the header, which costs a few small
 * reads, and falls back to SDL loading the whole file when headerSeconds() returns a negative
 * number. The base clipSeconds() uses this for effects and answers 0 for music.
 */
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_backend.h"
#include "engine/core/sdl_library.h"

namespace engine {
namespace {

uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// A plain PCM or float WAV's length from its header alone (its samples are
// not read): seconds, or a negative number for anything else (compressed,
// damaged, cut short), which is left to SDL to read whole.
double headerSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1.0;
    in.seekg(0, std::ios::end);
    const auto fileBytes = static_cast<uint64_t>(in.tellg());
    uint64_t at = sizeof riff;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    while (at + 8 <= fileBytes) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return -1.0;
        const uint32_t size = le32(head + 4);
        at += 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return -1.0;
            format = le16(fmt);
            channels = le16(fmt + 2);
            rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            bits = le16(fmt + 14);
        } else if (std::memcmp(head, "data", 4) == 0) {
            const bool plain = (format == 1 && (bits == 8 || bits == 16 || bits == 32)) || (format == 3 && bits == 32);
            const double frameBytes = double(bits / 8) * channels;
            // A data chunk met before the fmt chunk finds these fields still zero and is refused
            // here. The blockAlign test also guarantees a non-zero divisor for the remainder
            // below.
            if (!plain || rate == 0 || channels == 0 || blockAlign != bits / 8 * channels) return -1.0;
            if (at + size > fileBytes || size % blockAlign != 0) return -1.0;
            // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 352800 data bytes are 88200
            // frames, or 2 seconds.
            return double(size) / frameBytes / rate;
        }
        // The next seek starts from this sum, so the unread bytes of a longer fmt chunk are
        // skipped too; a size of 7 advances by 8.
        at += size + (size & 1u);  // chunks are padded to an even length
    }
    return -1.0;
}

}  // namespace

float wavSeconds(const std::string& path) {
    if (const double seconds = headerSeconds(path); seconds >= 0.0) return float(seconds);
    const SdlCalls& s = sdl();
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 tells SDL to close the file handle itself.
    if (!s.SDL_LoadWAV_RW(s.SDL_RWFromFile(path.c_str(), "rb"), 1, &spec, &data, &bytes)) return 0.f;
    s.SDL_FreeWAV(data);
    const double frameBytes = double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    return spec.freq > 0 && frameBytes > 0 ? float(bytes / frameBytes / spec.freq) : 0.f;
}

float AudioBackend::clipSeconds(const std::string& path, bool music) { return music ? 0.f : wavSeconds(path); }

}  // namespace engine
