/*
 * Recognises a picture by its leading bytes and reads its dimensions from the header without
 * decoding any pixels. checkPicture picks the PNG or JPEG reader by signature; both readers end in
 * sized, the one place that sets ok. A refusal goes through refuse, which keeps the format and the
 * dimensions read so far. The byte helpers do no bounds checks, so the readers compare against the
 * size before they call them.
 */
#include "engine/net/picture_check.h"

#include <cstdint>

namespace engine::net {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The cast matters where char is signed: 0xff would otherwise widen to a huge value and never
// equal 0xff.
unsigned byteAt(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
uint32_t be32(std::string_view b, size_t i) {
    return (uint32_t(byteAt(b, i)) << 24) | (uint32_t(byteAt(b, i + 1)) << 16) | (uint32_t(byteAt(b, i + 2)) << 8) |
           uint32_t(byteAt(b, i + 3));
}
unsigned be16(std::string_view b, size_t i) { return (byteAt(b, i) << 8) | byteAt(b, i + 1); }

PictureCheck refuse(PictureCheck c, std::string why) {
    c.ok = false;
    c.why = std::move(why);
    return c;
}

// Both limits are inclusive: 1 and 4096 pass, 0 and 4097 are refused.
PictureCheck sized(PictureCheck c) {
    if (c.width <= 0 || c.height <= 0) return refuse(c, "the picture has no pixels (" + std::to_string(c.width) +
                                                            " x " + std::to_string(c.height) + ")");
    if (c.width > kMaxPictureSide || c.height > kMaxPictureSide) {
        return refuse(c, "the picture is " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                             ", over " + std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide));
    }
    c.ok = true;
    return c;
}

// The image header chunk comes first: length 13, "IHDR", width, height.
PictureCheck checkPng(std::string_view b) {
    PictureCheck c;
    c.format = PictureFormat::Png;
    if (b.size() < 24) return refuse(c, "the PNG header is cut short");
    if (be32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return refuse(c, "the PNG does not start with its header");
    // The 32-bit value lands in a long long, so 0x80000000 stays positive and is refused as too
    // large instead of turning negative.
    c.width = be32(b, 16);
    c.height = be32(b, 20);
    return sized(c);
}

bool isFrameHeader(unsigned marker) {
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the marker segments up to the frame header, the way the decoder
// does; anything it would have to guess at (stray bytes, a scan before the
// frame) is refused.
PictureCheck checkJpeg(std::string_view b) {
    PictureCheck c;
    c.format = PictureFormat::Jpeg;
    // Starts past the two-byte start marker that checkPicture has already matched.
    size_t at = 2;
    while (true) {
        if (at >= b.size()) return refuse(c, "the JPEG ends before its frame header");
        if (byteAt(b, at) != 0xff) return refuse(c, "the JPEG has stray bytes between its segments");
        while (at < b.size() && byteAt(b, at) == 0xff) ++at;  // fill bytes
        if (at >= b.size()) return refuse(c, "the JPEG ends before its frame header");
        const unsigned marker = byteAt(b, at++);
        // These markers stand alone; reading a length here would swallow the first bytes of the
        // next segment.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || marker == 0x00) {
            return refuse(c, "the JPEG has no frame header before its data");
        }
        if (at + 2 > b.size()) return refuse(c, "the JPEG ends before its frame header");
        // The length counts its own two bytes. With at = 4 and a length of 16 the next marker is
        // expected at 20. A length below 2 could not even cover itself.
        const size_t length = be16(b, at);
        if (length < 2) return refuse(c, "the JPEG has a damaged segment");
        if (isFrameHeader(marker)) {
            // precision (1), height (2), width (2)
            if (length < 8 || at + 7 > b.size()) return refuse(c, "the JPEG frame header is cut short");
            // at still points to the length field, so the height sits at offset 3 and the width at
            // 5, height first.
            c.height = be16(b, at + 3);
            c.width = be16(b, at + 5);
            return sized(c);
        }
        // May jump past the end; the check at the top of the loop catches that before the next
        // read.
        at += length;
    }
}

}  // namespace

PictureCheck checkPicture(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view(reinterpret_cast<const char*>(kPngSignature), 8)) {
        return checkPng(bytes);
    }
    if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xff && byteAt(bytes, 1) == 0xd8 && byteAt(bytes, 2) == 0xff) {
        return checkJpeg(bytes);
    }
    PictureCheck c;
    return refuse(c, bytes.empty() ? "the picture is empty" : "the picture is neither PNG nor JPEG");
}

}  // namespace engine::net
