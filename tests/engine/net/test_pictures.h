#pragma once
// Small picture files built in memory for the download and decode tests.
#include <cstdint>
#include <string>

namespace testing_support {

namespace picture_detail {
inline void putBe32(std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
inline uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
inline void chunk(std::string& out, const char* type, const std::string& data) {
    putBe32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBe32(out, crc32(body));
}
// A zlib stream of stored (uncompressed) blocks.
inline std::string zlibStored(const std::string& raw) {
    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xff);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xff);
        z += static_cast<char>((~n >> 8) & 0xff);
        z += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    putBe32(z, (b << 16) | a);
    return z;
}
}  // namespace picture_detail

/// The PNG signature and an image header stating w x h (RGBA, 8 bits), nothing after.
inline std::string pngHeader(uint32_t w, uint32_t h) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    picture_detail::putBe32(ihdr, w);
    picture_detail::putBe32(ihdr, h);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    picture_detail::chunk(out, "IHDR", ihdr);
    return out;
}

/// A complete w x h PNG of one colour.
inline std::string makePng(uint32_t w, uint32_t h, unsigned char r, unsigned char g, unsigned char b) {
    std::string raw;
    for (uint32_t y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (uint32_t x = 0; x < w; ++x) raw += std::string{char(r), char(g), char(b), char(255)};
    }
    std::string out = pngHeader(w, h);
    picture_detail::chunk(out, "IDAT", picture_detail::zlibStored(raw));
    picture_detail::chunk(out, "IEND", "");
    return out;
}

/// A JPEG start (SOI, a JFIF segment) and a baseline frame header stating w x h.
inline std::string jpegHeader(uint16_t w, uint16_t h) {
    std::string out = "\xff\xd8";
    out += std::string("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    out += std::string("\xff\xc0\x00\x11\x08", 5);
    out += static_cast<char>(h >> 8);
    out += static_cast<char>(h & 0xff);
    out += static_cast<char>(w >> 8);
    out += static_cast<char>(w & 0xff);
    out += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return out;
}

}  // namespace testing_support
