#include "engine/net/image_decode.h"

#include <time.h>

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include "engine/core/sdl_library.h"
#include <SDL_image.h>

#include "engine/core/shared_library.h"
#include "engine/net/picture_check.h"

namespace engine::net {
namespace {

// SDL2_image (and the PNG and JPEG decoders behind it) is opened with the
// first picture, not at start-up.
#define IMAGE_CALLS(X) X(IMG_LoadPNG_RW) X(IMG_LoadJPG_RW)
TERMINUS_LIBRARY_CALLS(ImageCalls, IMAGE_CALLS)
SharedLibrary imageLibrary{"libSDL2_image-2.0.so.0"};

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The bytes as a stream the decoders read in small pieces: each read looks
// at the clock and at `stop`, so a decode that runs too long (a scan
// repeated many times, say) or is no longer wanted ends at its next read.
struct BoundedStream {
    std::string_view bytes;
    size_t at = 0;
    double cpuDeadline = 0.0;
    const std::function<bool()>* stop = nullptr;
    bool timedOut = false, stopped = false;
};

BoundedStream& streamOf(SDL_RWops* rw) { return *static_cast<BoundedStream*>(rw->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).bytes.size()); }

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    BoundedStream& s = streamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                                          : static_cast<Sint64>(s.bytes.size());
    const Sint64 to = base + offset;
    if (to < 0 || to > static_cast<Sint64>(s.bytes.size())) return sdl().SDL_SetError("seek outside the picture");
    s.at = static_cast<size_t>(to);
    return to;
}

// A read that cannot be served in full fills the rest with zeros: the PNG
// reader does not look at what a read returns and would go on parsing what
// its buffer held before, round and round; zeros are no chunk and no valid
// compressed data, so it stops with an error at once.
size_t streamRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    BoundedStream& s = streamOf(rw);
    const auto nothing = [&] {
        std::memset(out, 0, size * count);
        return size_t{0};
    };
    if (s.stop && *s.stop && (*s.stop)()) {
        s.stopped = true;
        return nothing();
    }
    if (threadCpuSeconds() > s.cpuDeadline) {
        s.timedOut = true;
        return nothing();
    }
    if (size == 0) return 0;
    const size_t n = std::min(count, (s.bytes.size() - s.at) / size);
    std::memcpy(out, s.bytes.data() + s.at, n * size);
    std::memset(static_cast<char*>(out) + n * size, 0, (count - n) * size);
    s.at += n * size;
    return n;
}

size_t streamWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int streamClose(SDL_RWops* rw) {
    sdl().SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SpriteRef decodeImage(const std::string& bytes, std::string name, std::string* error, const PictureBudget& budget,
                      const std::function<bool()>& stop) {
    auto fail = [&](const std::string& why) -> SpriteRef {
        if (error) *error = why;
        return nullptr;
    };
    const ImageCalls* image = ImageCalls::get(imageLibrary);
    if (!image) return fail("no picture can be decoded: " + imageLibrary.error());
    const PictureCheck check = checkPicture(bytes);
    if (!check.ok) return fail(check.why);
    const BudgetVerdict verdict = withinBudget(bytes, check, budget);
    if (!verdict.ok) return fail(verdict.why);
    BoundedStream stream{verdict.bytes, 0, threadCpuSeconds() + budget.cpuSeconds, stop ? &stop : nullptr};
    SDL_RWops* rw = sdl().SDL_AllocRW();
    if (!rw) return fail("no memory stream");
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->hidden.unknown.data1 = &stream;
    SDL_Surface* loaded = check.format == PictureFormat::Png ? image->IMG_LoadPNG_RW(rw) : image->IMG_LoadJPG_RW(rw);
    sdl().SDL_RWclose(rw);
    if (stream.stopped) {
        sdl().SDL_FreeSurface(loaded);
        return fail("the decode was stopped");
    }
    if (stream.timedOut) {
        sdl().SDL_FreeSurface(loaded);
        return fail("the picture takes over " + std::to_string(budget.cpuSeconds).substr(0, 4) +
                    " s of CPU time to decode");
    }
    if (!loaded) return fail(std::string("the picture does not decode: ") + sdl().SDL_GetError());
    // The decoder read the same header; anything else is not this picture.
    if (loaded->w != check.width || loaded->h != check.height) {
        sdl().SDL_FreeSurface(loaded);
        return fail("the picture decoded to another size than its header states");
    }
    SDL_Surface* rgba = sdl().SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    sdl().SDL_FreeSurface(loaded);
    if (!rgba) return fail(sdl().SDL_GetError());

    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    sprite->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    sdl().SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(sprite->pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    sdl().SDL_UnlockSurface(rgba);
    sdl().SDL_FreeSurface(rgba);
    sprite->version = 1;
    return sprite;
}

void releaseDecoderThread() { sdl().SDL_TLSCleanup(); }

}  // namespace engine::net
