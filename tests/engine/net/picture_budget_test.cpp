// Pictures that are small on the wire and huge or slow to decode are refused
// before a decoder spends anything on them; a decode past its CPU time or no
// longer wanted gives up at its next read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/net/image_decode.h"
#include "engine/net/picture_budget.h"
#include "engine/net/test_pictures.h"

using namespace engine::net;
using namespace testing_support;

namespace {

// A 64 x 64 PNG with `count` compressed text chunks after its header, each
// inflating to `inflated` bytes: small on the wire, gigabytes to a decoder
// that reads its text.
std::string textFloodPng(int count, size_t inflated) {
    const std::string zeros(inflated, '\0');
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(zeros.data()),
              static_cast<uLong>(zeros.size()), 9);
    packed.resize(packedSize);
    const std::string text = std::string("Comment\0\0", 9) + packed;  // keyword, end, method 0
    const std::string plain = makePng(64, 64, 10, 20, 30);
    const size_t afterHeader = 8 + 25;
    std::string out = plain.substr(0, afterHeader);
    for (int i = 0; i < count; ++i) picture_detail::chunk(out, "zTXt", text);
    return out + plain.substr(afterHeader);
}

std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xff)}; }

// A progressive grey JPEG of w x h whose one DC scan comes `scans` times.
std::string manyScanJpeg(unsigned w, unsigned h, int scans) {
    std::string out = "\xff\xd8";
    out += std::string("\xff\xdb", 2) + be16(67) + '\0' + std::string(64, '\x01');          // quantisation table
    out += std::string("\xff\xc2", 2) + be16(11) + '\x08' + be16(h) + be16(w) + '\x01' +  // one component
           std::string("\x01\x11\x00", 3);
    // A DC table with one code of length 1 for category 0.
    out += std::string("\xff\xc4", 2) + be16(20) + '\x00' + '\x01' + std::string(15, '\0') + '\0';
    const std::string scan = std::string("\xff\xda", 2) + be16(8) + '\x01' + std::string("\x01\x00", 2) +
                             std::string("\x00\x00\x00", 3) + std::string(8, '\0');
    for (int i = 0; i < scans; ++i) out += scan;
    return out + "\xff\xd9";
}

// A real JPEG from SDL_image's own writer.
std::string makeJpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
    std::string buffer(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SaveJPG_RW(s, rw, 0, 90);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

std::string withPngDepth(std::string png, char depth) {
    png[24] = depth;
    return png;
}
}  // namespace

TEST(PictureBudget, PicturesPastABudgetAreRefusedBeforeDecodingWithTheReason) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"text flood (271 chunks of 7.9 MB)", textFloodPng(271, 7900000), "KB of text, profiles and other extras"},
        {"one scan repeated 48,745 times", manyScanJpeg(4096, 4096, 48745), "the JPEG has over 64 scans"},
        {"16-bit RGBA at 4096 x 4096", withPngDepth(pngHeader(4096, 4096), 16), "MB to decode, over 72 MB"},
        {"progressive colour at 4096 x 4096", [] {
             std::string j = manyScanJpeg(4096, 4096, 1);
             j[2 + 69 + 9] = '\x03';  // three components
             return j;
         }(),
         "MB to decode, over 72 MB"},
        {"chunk longer than the file", pngHeader(64, 64) + std::string("\x7f\xff\xff\xffIDAT", 8),
         "the PNG ends inside a chunk"},
        // Cut after a transparency chunk: the PNG reader once went round its
        // stale buffer for ever.
        {"cut short after its transparency", pngHeader(2, 2) + std::string("\0\0\0\x01tRNSD\xae\x42\x60\x82", 13),
         "the PNG has no image data"},
        {"no end chunk", [] {
             const std::string png = makePng(8, 8, 1, 2, 3);
             return png.substr(0, png.size() - 12);
         }(),
         "the PNG ends before its end chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string why;
        EXPECT_FALSE(decodeImage(c.bytes, "hostile", &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(PictureBudget, ExtrasWithinTheBudgetAreLeftOutAndThePictureDecodes) {
    const std::string png = textFloodPng(3, 100000);
    const PictureCheck check = checkPicture(png);
    const BudgetVerdict verdict = withinBudget(png, check, {});
    ASSERT_TRUE(verdict.ok) << verdict.why;
    EXPECT_EQ(verdict.bytes, makePng(64, 64, 10, 20, 30)) << "only the pixels' chunks reach the decoder";
    std::string why;
    const auto sprite = decodeImage(png, "flooded", &why);
    ASSERT_TRUE(sprite) << why;
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(static_cast<int>(sprite->pixels[0]), 10);
}

TEST(PictureBudget, OrdinaryJpegIsTaken) {
    const std::string jpeg = makeJpeg(320, 200);
    EXPECT_TRUE(withinBudget(jpeg, checkPicture(jpeg), {}).ok);
    std::string why;
    EXPECT_TRUE(decodeImage(jpeg, "plain", &why)) << why;
}

TEST(PictureBudget, DecodePastItsCpuTimeOrToldToStopGivesUp) {
    const std::string big = makePng(1024, 1024, 1, 2, 3);
    PictureBudget tight;
    tight.cpuSeconds = 1e-4;
    std::string why;
    EXPECT_FALSE(decodeImage(big, "slow", &why, tight));
    EXPECT_NE(why.find("s of CPU time to decode"), std::string::npos) << why;

    EXPECT_FALSE(decodeImage(big, "unwanted", &why, {}, [] { return true; }));
    EXPECT_EQ(why, "the decode was stopped");
    EXPECT_TRUE(decodeImage(big, "wanted", &why, {}, [] { return false; })) << why;
}
