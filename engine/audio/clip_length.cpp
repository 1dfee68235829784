#include <SDL.h>

#include "engine/audio/audio_backend.h"

namespace engine {

float wavSeconds(const std::string& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return 0.f;
    SDL_FreeWAV(data);
    const double frameBytes = double(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    return spec.freq > 0 && frameBytes > 0 ? float(bytes / frameBytes / spec.freq) : 0.f;
}

float AudioBackend::clipSeconds(const std::string& path, bool music) { return music ? 0.f : wavSeconds(path); }

}  // namespace engine
