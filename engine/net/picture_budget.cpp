#include "engine/net/picture_budget.h"

#include <algorithm>
#include <cstdint>

namespace engine::net {
namespace {

unsigned byteAt(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
uint32_t be32(std::string_view b, size_t i) {
    return (uint32_t(byteAt(b, i)) << 24) | (uint32_t(byteAt(b, i + 1)) << 16) | (uint32_t(byteAt(b, i + 2)) << 8) |
           uint32_t(byteAt(b, i + 3));
}
unsigned be16(std::string_view b, size_t i) { return (byteAt(b, i) << 8) | byteAt(b, i + 1); }

BudgetVerdict refuse(std::string why) {
    BudgetVerdict v;
    v.why = std::move(why);
    return v;
}

std::string megabytes(size_t n) { return std::to_string((n + (1u << 20) - 1) >> 20) + " MB"; }

// Samples per pixel of each PNG colour type.
int pngChannels(unsigned colourType) {
    switch (colourType) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette
        case 4: return 2;  // grey and alpha
        case 6: return 4;  // RGBA
        default: return 0;
    }
}

BudgetVerdict pngWithinBudget(std::string_view b, const PictureCheck& check, const PictureBudget& budget) {
    // The header was read by the check: bit depth and colour type follow the size.
    if (b.size() < 33) return refuse("the PNG header is cut short");
    const unsigned depth = byteAt(b, 24);
    const int channels = pngChannels(byteAt(b, 25));
    if (channels == 0 || depth == 0 || depth > 16) return refuse("the PNG header names an unknown pixel format");
    // Each row inflates to a filter byte and its samples.
    const unsigned long long rowBytes = (static_cast<unsigned long long>(check.width) * channels * depth + 7) / 8;
    const unsigned long long inflated = static_cast<unsigned long long>(check.height) * (1 + rowBytes);
    const unsigned long long pixels = static_cast<unsigned long long>(check.width) * check.height * 4;
    if (inflated > budget.decodedBytes || pixels > budget.decodedBytes) {
        return refuse("the picture would take " + megabytes(std::max(inflated, pixels)) + " to decode, over " +
                      megabytes(budget.decodedBytes));
    }
    BudgetVerdict v;
    v.bytes.reserve(b.size());
    v.bytes.append(b.substr(0, 8));
    size_t extras = 0;
    size_t at = 8;
    bool imageData = false, ended = false;
    while (at < b.size()) {
        if (at + 12 > b.size()) return refuse("the PNG ends inside a chunk");
        const uint32_t length = be32(b, at);
        if (length > b.size() - at - 12) return refuse("the PNG ends inside a chunk");
        const std::string_view type = b.substr(at + 4, 4);
        const size_t whole = size_t{length} + 12;
        // Ancillary chunks (a lower-case first letter) never reach the decoder,
        // except the transparency that the pixels need.
        const bool ancillary = (byteAt(type, 0) & 0x20) != 0;
        if (ancillary && type != "tRNS") {
            extras += whole;
            if (extras > budget.extraBytes) {
                return refuse("the PNG carries over " + std::to_string(budget.extraBytes >> 10) +
                              " KB of text, profiles and other extras");
            }
        } else {
            v.bytes.append(b.substr(at, whole));
        }
        at += whole;
        if (type == "IDAT") imageData = true;
        if (type == "IEND") {
            ended = true;
            break;
        }
    }
    // The PNG reader asks for the next chunk until it meets the end: a file
    // cut short would have it read past the last byte.
    if (!imageData) return refuse("the PNG has no image data");
    if (!ended) return refuse("the PNG ends before its end chunk");
    v.ok = true;
    return v;
}

bool isFrameHeader(unsigned marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks every segment, and the entropy-coded data after each scan header,
// counting the scans the decoder would run.
BudgetVerdict jpegWithinBudget(std::string_view b, const PictureCheck& check, const PictureBudget& budget) {
    int scans = 0;
    int components = 3;
    bool progressive = false;
    size_t at = 2;
    while (at < b.size()) {
        if (byteAt(b, at) != 0xff) return refuse("the JPEG has stray bytes between its segments");
        while (at < b.size() && byteAt(b, at) == 0xff) ++at;
        if (at >= b.size()) break;
        const unsigned marker = byteAt(b, at++);
        if (marker == 0xd9) break;                                            // end of image
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (at + 2 > b.size()) break;  // cut short: the decoder says so
        const size_t length = be16(b, at);
        if (length < 2) return refuse("the JPEG has a damaged segment");
        if (isFrameHeader(marker) && at + 8 <= b.size()) {
            components = static_cast<int>(byteAt(b, at + 7));
            progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
        }
        at += length;
        if (marker != 0xda) continue;
        if (++scans > budget.jpegScans) {
            return refuse("the JPEG has over " + std::to_string(budget.jpegScans) + " scans");
        }
        // The scan's data runs to the next marker that is not a stuffed byte or a restart.
        while (at + 1 < b.size()) {
            if (byteAt(b, at) == 0xff) {
                const unsigned next = byteAt(b, at + 1);
                if (next != 0x00 && next != 0xff && !(next >= 0xd0 && next <= 0xd7)) break;
            }
            ++at;
        }
        if (at + 1 >= b.size()) break;
    }
    // A progressive picture is held as coefficients (two bytes a sample)
    // until its last scan; the output is four bytes a pixel.
    const unsigned long long pixels = static_cast<unsigned long long>(check.width) * check.height;
    const unsigned long long held = pixels * std::max(1, components) * (progressive ? 2 : 1);
    const unsigned long long need = std::max(held, pixels * 4);
    if (need > budget.decodedBytes) {
        return refuse("the picture would take " + megabytes(need) + " to decode, over " +
                      megabytes(budget.decodedBytes));
    }
    BudgetVerdict v;
    v.ok = true;
    v.bytes.assign(b);
    return v;
}

}  // namespace

BudgetVerdict withinBudget(std::string_view bytes, const PictureCheck& check, const PictureBudget& budget) {
    if (!check.ok) return refuse(check.why);
    return check.format == PictureFormat::Png ? pngWithinBudget(bytes, check, budget)
                                              : jpegWithinBudget(bytes, check, budget);
}

}  // namespace engine::net
