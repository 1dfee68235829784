// The campaign picture: its address comes from the ad configuration, so the
// bytes may be anything. Decoding gives a sprite whose pixels match its size,
// or no sprite and a reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/net/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::SpriteRef sprite = engine::net::decodeImage(bytes, "campaign", &error);
    if (!sprite) {
        if (error.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    if (sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() != static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4) {
        std::fprintf(stderr, "a %dx%d sprite with %zu bytes of pixels\n", sprite->width, sprite->height,
                     sprite->pixels.size());
        std::abort();
    }
    return 0;
}
