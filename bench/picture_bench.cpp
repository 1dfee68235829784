// Hostile campaign pictures: how long a refusal takes (the bytes are looked
// at, never decoded), and how soon a decode under way lets go when the game
// quits. `peak_rss_MB` is the process's peak so far, pictures included.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/net/image_decode.h"
#include "net/test_pictures.h"

namespace {
using namespace testing_support;

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// 271 compressed text chunks, each inflating to 7.9 MB, on a 64 x 64 picture.
const std::string& textFlood() {
    static const std::string png = [] {
        const std::string zeros(7900000, '\0');
        uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
        std::string packed(packedSize, '\0');
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(zeros.data()),
                  static_cast<uLong>(zeros.size()), 9);
        packed.resize(packedSize);
        const std::string plain = makePng(64, 64, 10, 20, 30);
        std::string out = plain.substr(0, 33);
        for (int i = 0; i < 271; ++i) picture_detail::chunk(out, "zTXt", std::string("Comment\0\0", 9) + packed);
        return out + plain.substr(33);
    }();
    return png;
}

std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xff)}; }

// A progressive 4096 x 4096 JPEG whose one scan comes 48,745 times.
const std::string& manyScans() {
    static const std::string jpeg = [] {
        std::string out = "\xff\xd8";
        out += std::string("\xff\xdb", 2) + be16(67) + '\0' + std::string(64, '\x01');
        out += std::string("\xff\xc2", 2) + be16(11) + '\x08' + be16(4096) + be16(4096) + '\x01' +
               std::string("\x01\x11\x00", 3);
        out += std::string("\xff\xc4", 2) + be16(20) + '\x00' + '\x01' + std::string(15, '\0') + '\0';
        const std::string scan = std::string("\xff\xda", 2) + be16(8) + '\x01' + std::string("\x01\x00", 2) +
                                 std::string("\x00\x00\x00", 3) + std::string(8, '\0');
        for (int i = 0; i < 48745; ++i) out += scan;
        return out + "\xff\xd9";
    }();
    return jpeg;
}

// A large ordinary JPEG (a decode that takes a while), from SDL_image's writer.
const std::string& largeJpeg() {
    static const std::string jpeg = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4096, 4096, 24, SDL_PIXELFORMAT_RGB24);
        auto* px = static_cast<unsigned char*>(s->pixels);
        for (int i = 0; i < s->pitch * s->h; ++i) px[i] = static_cast<unsigned char>((i * 7919) >> 3);
        std::string buffer(64 << 20, '\0');
        SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        IMG_SaveJPG_RW(s, rw, 0, 95);
        buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
        SDL_RWclose(rw);
        SDL_FreeSurface(s);
        return buffer;
    }();
    return jpeg;
}

void refuse(benchmark::State& state, const std::string& bytes) {
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(engine::net::decodeImage(bytes, "hostile", &why));
    state.SetLabel(why);
    state.counters["peak_rss_MB"] = peakRssMb();
}

void refuseTextFlood(benchmark::State& state) { refuse(state, textFlood()); }
void refuseManyScanJpeg(benchmark::State& state) { refuse(state, manyScans()); }

// The decode on its worker as the cross-promotion runs it; 50 ms in, the
// game quits: the time from then until the worker is gone.
void quitDuringDecode(benchmark::State& state) {
    const std::string& bytes = largeJpeg();
    for (auto _ : state) {
        state.PauseTiming();
        auto task = std::make_unique<engine::net::BackgroundTask<engine::SpriteRef>>(
            [&bytes](engine::net::HttpCancel& cancel) {
                auto sprite =
                    engine::net::decodeImage(bytes, "large", nullptr, {}, [&cancel] { return cancel.cancelled(); });
                engine::net::releaseDecoderThread();
                return sprite;
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        task.reset();
    }
    state.counters["peak_rss_MB"] = peakRssMb();
}
}  // namespace

BENCHMARK(refuseTextFlood)->Unit(benchmark::kMillisecond);
BENCHMARK(refuseManyScanJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(quitDuringDecode)->Unit(benchmark::kMillisecond)->Iterations(5);
