// The campaign picture: its address comes from the ad configuration, so the
// bytes may be anything. The check takes only a PNG or JPEG header within
// the size limit and says why otherwise; decoding gives a sprite of the size
// the check read, with pixels to match, or no sprite and a reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/net/image_decode.h"
#include "engine/net/picture_check.h"

namespace {
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool withinLimit(long long side) { return side >= 1 && side <= engine::net::kMaxPictureSide; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::net;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const PictureCheck check = checkPicture(bytes);
    if (check.ok) {
        if (check.format == PictureFormat::Unknown || !withinLimit(check.width) || !withinLimit(check.height) ||
            !check.why.empty()) {
            fail("a picture taken outside PNG or JPEG within the limit");
        }
    } else if (check.why.empty()) {
        fail("a picture refused without a reason");
    }

    std::string error;
    const engine::SpriteRef sprite = decodeImage(bytes, "campaign", &error);
    // SDL keeps its error text in storage of the calling thread until that
    // thread's storage is released (the game's decode worker does so as it
    // ends); newer SDL releases keep the main thread's there too.
    releaseDecoderThread();
    if (!sprite) {
        if (error.empty()) fail("a picture not decoded without a reason");
        return 0;
    }
    if (!check.ok || sprite->width != check.width || sprite->height != check.height) {
        fail("a sprite of another size than the check read");
    }
    if (sprite->pixels.size() != static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * 4) {
        fail("a sprite whose pixels do not match its size");
    }
    return 0;
}
