/*
 * Feeds picture bytes built in memory to checkPicture, which judges a picture by its header, and
 * to decodeImage, which turns it into RGBA pixels. The refusal table runs each entry through both
 * and wants a reason from each. The acceptance table asks only checkPicture, since two of its
 * entries are bare headers with no pixels to decode. The last test decodes whole pictures, then
 * shows that a header good enough for the check doesn't get a picture through the decoder.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/net/image_decode.h"
#include "engine/net/picture_check.h"
#include "engine/net/test_http_server.h"
#include "engine/net/test_pictures.h"

using namespace engine::net;
using namespace testing_support;

namespace {

// A real JPEG from SDL_image's own writer.
std::string makeJpeg(int w, int h) {
    // The stream writes into a fixed block of memory and can't grow it, so the buffer starts at 64
    // KiB, ample for the few pixels asked for here. The 0 passed to the writer leaves the stream
    // open, because its position afterwards is the length of the JPEG. That position has to be
    // read before the close, and the buffer is then cut to it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
    std::string buffer(64 * 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SaveJPG_RW(s, rw, 0, 90);
    buffer.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

// Plain text with no PNG or JPEG signature, so the expected format is Unknown and the huge size it
// states is never reported.
const std::string kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"><rect width="1" height="1"/></svg>)";
// A GIF whose logical screen says 65535 x 65535.
const std::string kGif = std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13) + std::string(60, '\0');

struct Hostile {
    const char* label;
    std::string bytes;
    PictureFormat format;
    // Wider than int because one case states 2^32-1 rows, which a 32-bit int would turn into -1.
    long long width, height;  // as the header states them (0: not read)
};

TEST(PictureCheck, RefusesHostilePicturesBeforeAnythingDecodesThem) {
    // Cut to 20 bytes in the table: 8 of signature, 4 of chunk length, 4 of chunk type and 4 of
    // width. The width is complete but the height is gone, and the check must then report 0 x 0
    // rather than half a size.
    const std::string png = makePng(8, 8, 1, 2, 3);
    std::string jpegLongSegment = "\xff\xd8";
    jpegLongSegment += std::string("\xff\xe1\xff\xf0", 4) + std::string(40, 'x');  // APP1 says 65520 bytes
    const Hostile cases[] = {
        {"an SVG", kSvg, PictureFormat::Unknown, 0, 0},
        {"a GIF", kGif, PictureFormat::Unknown, 0, 0},
        {"a BMP", makeBmp(4, 2, 1, 2, 3), PictureFormat::Unknown, 0, 0},
        {"nothing", "", PictureFormat::Unknown, 0, 0},
        {"a PNG of 0 x 0", pngHeader(0, 0), PictureFormat::Png, 0, 0},
        {"a PNG 0 wide", pngHeader(0, 16), PictureFormat::Png, 0, 16},
        {"a PNG header of 40000 x 40000", pngHeader(40000, 40000), PictureFormat::Png, 40000, 40000},
        {"a PNG one pixel too wide", pngHeader(4097, 1), PictureFormat::Png, 4097, 1},
        {"a PNG stating 2^32-1 rows", pngHeader(1, 0xffffffffu), PictureFormat::Png, 1, 0xffffffffLL},
        {"a PNG cut inside its header", png.substr(0, 20), PictureFormat::Png, 0, 0},
        {"a JPEG header of 65535 x 65535", jpegHeader(65535, 65535), PictureFormat::Jpeg, 65535, 65535},
        {"a JPEG of 0 rows", jpegHeader(640, 0), PictureFormat::Jpeg, 640, 0},
        {"a JPEG whose segment runs past the end", jpegLongSegment, PictureFormat::Jpeg, 0, 0},
        {"a JPEG cut inside its frame header", jpegHeader(64, 64).substr(0, 26), PictureFormat::Jpeg, 0, 0},
        {"a JPEG with its scan before the frame", std::string("\xff\xd8\xff\xda\x00\x08", 6) + std::string(8, '\0'),
         PictureFormat::Jpeg, 0, 0},
    };
    // The size is compared even for refused pictures: one that is too large still reports what its
    // header states, such as 4097 x 1, while an unreadable header leaves 0 x 0.
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.label);
        const PictureCheck verdict = checkPicture(c.bytes);
        EXPECT_FALSE(verdict.ok);
        EXPECT_FALSE(verdict.why.empty());
        EXPECT_EQ(verdict.format, c.format);
        EXPECT_EQ(verdict.width, c.width);
        EXPECT_EQ(verdict.height, c.height);
        std::string why;
        // The decoder has to refuse the same bytes itself, with its own reason, so a caller that
        // skips checkPicture gets no pixels either.
        EXPECT_FALSE(decodeImage(c.bytes, "hostile", &why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(PictureCheck, TakesPngAndJpegWithinTheLimitAndReadsTheirSize) {
    struct Good {
        const char* label;
        std::string bytes;
        PictureFormat format;
        int width, height;
    };
    // The limit is inclusive: a side of 4096 passes here, while 4097 x 1 is refused in the table
    // above.
    const Good cases[] = {
        {"a PNG", makePng(3, 2, 1, 2, 3), PictureFormat::Png, 3, 2},
        {"a PNG header at the limit", pngHeader(4096, 4096), PictureFormat::Png, 4096, 4096},
        {"a JPEG", makeJpeg(5, 7), PictureFormat::Jpeg, 5, 7},
        {"a JPEG header at the limit", jpegHeader(4096, 1), PictureFormat::Jpeg, 4096, 1},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.label);
        const PictureCheck verdict = checkPicture(c.bytes);
        EXPECT_TRUE(verdict.ok) << verdict.why;
        EXPECT_EQ(verdict.format, c.format);
        EXPECT_EQ(verdict.width, c.width);
        EXPECT_EQ(verdict.height, c.height);
    }
}

TEST(ImageDecode, PicturesBecomeRgbaPixelsAndDamagedOnesAreRefused) {
    auto png = decodeImage(makePng(3, 2, 200, 100, 50), "p");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    // Four bytes a pixel with no row padding: 3 x 2 x 4 = 24. This is an ASSERT because the lines
    // below index into the pixels.
    ASSERT_EQ(png->pixels.size(), 3u * 2u * 4u);
    EXPECT_EQ(png->pixels[0], 200);
    EXPECT_EQ(png->pixels[1], 100);
    EXPECT_EQ(png->pixels[2], 50);
    EXPECT_EQ(png->pixels[3], 255);

    auto jpeg = decodeImage(makeJpeg(5, 7), "j");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 5);
    EXPECT_EQ(jpeg->height, 7);
    // JPEG is lossy, so the red of 200 that makeJpeg painted may come back a few steps off.
    EXPECT_NEAR(jpeg->pixels[0], 200, 8);

    // A sound header over pixel data that stops short.
    const std::string whole = makePng(64, 64, 1, 2, 3);
    std::string why;
    // Half of the file ends inside the pixel data, well after the 33 bytes of signature and
    // header, so only the decoder can notice the damage.
    EXPECT_FALSE(decodeImage(whole.substr(0, whole.size() / 2), "cut", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(decodeImage(jpegHeader(64, 64), "header only", &why));
}

}  // namespace
