/*
 * Turns a text into a flat mesh of square dots and hangs it on a bus's destination panels.
 * showRoute measures each panel and has dotMatrixText build a mesh for that size; the mesh goes
 * onto a child named "Route", which later calls reuse. Inside dotMatrixText the text is first
 * reduced to one byte per sign, then wrapped in one to three lines, and the layout with the
 * largest dots is drawn. The reduction has to come before the wrapping, because line widths are
 * counted in bytes.
 */
#include "scenes/destination_display.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/lang/lang.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "scenes/bus_models.h"

namespace scenes {
namespace {
using engine::Vec2;
using engine::Vec3;

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;
using Glyph = std::array<uint8_t, kGlyphHeight>;  // rows top down, bit 4 the leftmost dot

// The display's own letters, five dots by seven.
struct GlyphEntry {
    char c;
    Glyph rows;
};
constexpr GlyphEntry kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}}, {'\'', {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Lower case shares the capitals' dots. Null means the sign has no dots; the caller then leaves
// its cell blank.
const Glyph* glyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const GlyphEntry& g : kGlyphs)
        if (g.c == c) return &g.rows;
    return nullptr;
}

// UTF-8 into the letters the display has: accented Latin letters as their
// plain letter, any other sign a space.
std::string displayLetters(std::string_view text) {
    // U+00C0 to U+00FF, letter by letter.
    static constexpr std::string_view kLatin1 = "AAAAAAACEEEEIIIIDNOOOOO OUUUUY SAAAAAAACEEEEIIIIDNOOOOO OUUUUY Y";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // The lead byte tells the length of the sequence. A stray continuation byte (0x80 to 0xBF)
        // counts as length 1, so the loop still moves on and the byte becomes one space.
        const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        uint32_t code = len == 2 ? b & 0x1Fu : len == 3 ? b & 0x0Fu : b & 0x07u;
        // Each further byte adds six bits: é is C3 A9, so 3 becomes 3 * 64 + 0x29 = 0xE9. The size
        // check keeps a sequence cut off by the end of the text from being read past it.
        for (size_t k = 1; k < len && i + k < text.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        // One letter per code, whatever its byte count. The table starts at U+00C0, so 0xE9 reads
        // entry 41, an E.
        out += code >= 0xC0 && code <= 0xFF ? kLatin1[code - 0xC0] : ' ';
        i += len;
    }
    return out;
}

// Words onto lines of at most `width` letters (a longer word gets a line
// of its own, cut).
std::vector<std::string> wrap(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // Leading, trailing and doubled spaces give empty words; skipping them collapses each run
        // to a single gap.
        if (word.empty()) continue;
        if (word.size() > width) word.resize(width);
        // The 1 is the space that would join the word to the line. At width 15, "City Route 1"
        // (12) takes "to" and is exactly full, so "the" starts the next line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Dot pitch of the lines on the panel: the smaller of what the widest line
// and the stack of lines allow.
float pitchFor(const std::vector<std::string>& lines, Vec2 size) {
    size_t widest = 1;
    for (const auto& l : lines) widest = std::max(widest, l.size());
    const float columns = static_cast<float>(widest * (kGlyphWidth + 1) - 1);
    const float rows = static_cast<float>(lines.size() * (kGlyphHeight + 1) - 1);
    return std::min(size.x / columns, size.y / std::max(rows, 1.f));
}
}  // namespace

// In the language chosen when the display is lit (the dots are made then).
std::string notInServiceText() { return engine::lang::msg("Not in Service").shown(); }

// Mode 0 ignores the level. Otherwise the level counts from 0 and is shown from 1, so level 0
// reads as route 1.
std::string routeText(int mode, int level) {
    if (mode == 0) return engine::lang::msg("Highway Express to the Terminal").shown();
    return engine::lang::msg("City Route {0} to the Terminal", std::to_string(level + 1)).shown();
}

engine::MeshRef dotMatrixText(std::string_view text, Vec2 size) {
    const std::string letters = displayLetters(text);
    // One, two or three lines, whichever gives the largest dots.
    std::vector<std::string> best;
    float pitch = 0.f;
    for (size_t count = 1; count <= 3; ++count) {
        // An even share of the letters, rounded up, is the narrowest width worth trying. It often
        // fails because words don't split evenly: "City Route 1 to the Terminal" has 28 letters,
        // but at 14 it wraps to three lines, and only at 15 to two.
        const size_t width = std::max<size_t>(1, (letters.size() + count - 1) / count);
        for (size_t w = width; w <= letters.size() + 1; ++w) {
            std::vector<std::string> lines = wrap(letters, w);
            if (lines.size() > count) continue;
            const float p = pitchFor(lines, size);
            // On a 1.8 by 0.3 panel that text gets a pitch of about 0.011 on one line, 0.020 on
            // two and 0.013 on three, so two lines win. On a tie the smaller line count stays.
            if (p > pitch) pitch = p, best = std::move(lines);
            break;
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    // Empty text, or text made up only of spaces and signs turned into spaces, ends here as a mesh
    // without vertices.
    if (best.empty()) return engine::shareMesh(std::move(mesh));
    const float dot = pitch * 0.94f;  // thin gaps: the letters stay whole from afar
    const float blockH = static_cast<float>(best.size() * (kGlyphHeight + 1) - 1) * pitch;
    const Vec3 normal{0.f, 0.f, 1.f};
    for (size_t li = 0; li < best.size(); ++li) {
        const std::string& line = best[li];
        const float lineW = static_cast<float>(line.size() * (kGlyphWidth + 1) - 1) * pitch;
        // The block is centred on the origin: with two lines, 15 pitches high, the tops lie at 7.5
        // and -0.5 pitches. Each line is centred by its own width.
        const float top = blockH / 2.f - static_cast<float>(li * (kGlyphHeight + 1)) * pitch;
        for (size_t ci = 0; ci < line.size(); ++ci) {
            const Glyph* g = glyphOf(line[ci]);
            // Positions come from the index in the line, so a skipped sign still takes up its
            // cell.
            if (!g) continue;
            const float left = -lineW / 2.f + static_cast<float>(ci * (kGlyphWidth + 1)) * pitch;
            for (int r = 0; r < kGlyphHeight; ++r) {
                for (int c = 0; c < kGlyphWidth; ++c) {
                    if (!((*g)[static_cast<size_t>(r)] & (0x10 >> c))) continue;
                    // Facing +z, the reader's right is the panel's -x.
                    const float x = -(left + (static_cast<float>(c) + 0.5f) * pitch);
                    const float y = top - (static_cast<float>(r) + 0.5f) * pitch;
                    // Each dot has four corners of its own, and its indices count from here. Only
                    // the dot's centre is mirrored, not its corners, so both triangles run
                    // counter-clockwise seen from +z, in agreement with the normal.
                    const auto base = static_cast<uint32_t>(mesh->vertices.size());
                    for (auto [dx, dy] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
                        mesh->vertices.push_back({{x + dx * dot / 2.f, y + dy * dot / 2.f, 0.f}, normal});
                    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + k);
                }
            }
        }
    }
    // The bounds span the full width given, even where the lines are narrower, but only the height
    // of the block.
    mesh->boundsMin = {-size.x / 2.f, -blockH / 2.f, 0.f};
    mesh->boundsMax = {size.x / 2.f, blockH / 2.f, 0.f};
    return engine::shareMesh(std::move(mesh));
}

// Can be called again to change the text: each panel's mesh is replaced, not added to. A bus
// without displays is left as it is.
void showRoute(const BusModel& bus, std::string_view text) {
    // Amber dots that glow in any light, one material for every bus.
    static const engine::MaterialRef lit = [] {
        auto m = engine::makeMaterial("DestinationDots", engine::Color::rgb(255, 176, 40));
        m->emissive = m->color;
        m->unlit = true;
        return m;
    }();
    for (engine::Object* panel : bus.displays) {
        const auto* shape = panel->get<engine::MeshRenderer>();
        if (!shape || !shape->geometry) continue;
        const engine::Mesh& g = *shape->geometry;
        // A rim of dark panel round the dots.
        const Vec2 size{(g.boundsMax.x - g.boundsMin.x) * 0.92f, (g.boundsMax.y - g.boundsMin.y) * 0.8f};
        // The sign of the panel's local z tells the front display from the back one. The dots face
        // +z, so those at the back are turned half round to face -z.
        const bool front = panel->localPosition().z > 0.f;
        engine::Object* route = nullptr;
        // Reusing the child from an earlier call keeps old dots from staying lit under the new
        // ones.
        for (engine::Object* c : panel->children())
            if (c->name() == "Route") route = c;
        if (!route) route = &panel->createChild("Route");
        // Centred on the panel's own bounds, which need not lie round its origin, and 0.004 clear
        // of its outer face so that dots and panel don't share a plane.
        route->setLocalPosition({(g.boundsMin.x + g.boundsMax.x) / 2.f, (g.boundsMin.y + g.boundsMax.y) / 2.f,
                                 front ? g.boundsMax.z + 0.004f : g.boundsMin.z - 0.004f});
        route->setLocalEulerAngles({0.f, front ? 0.f : 180.f, 0.f});
        auto* dots = route->get<engine::MeshRenderer>();
        if (!dots) dots = &route->add<engine::MeshRenderer>();
        // Built per panel, since front and back may differ in size and so in line breaks and
        // pitch.
        dots->geometry = dotMatrixText(text, size);
        dots->material = lit;
        dots->drawDistance = 80.f;
        // Facing out of their panel: from behind it, or edge on from above, they cannot be seen.
        dots->frontOnly = true;
    }
}

}  // namespace scenes
