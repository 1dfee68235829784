#include "engine/render/gl_ui_pass.h"

#include <SDL.h>
#include "engine/core/sdl_library.h"
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/font_lookup.h"
#include "engine/core/log.h"
#include "engine/core/shared_library.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/gl_program.h"
#include "engine/render/text_outline.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/icons.h"
#include "engine/ui/text_fit.h"

namespace engine {
namespace {

// SDL2_ttf (and FreeType, HarfBuzz behind it) is opened when the first UI
// pass is made: a run that draws no text never loads it.
#define TTF_CALLS(X) \
    X(TTF_CloseFont) X(TTF_FontLineSkip) X(TTF_Init) X(TTF_OpenFont) X(TTF_Quit) \
    X(TTF_RenderUTF8_Blended_Wrapped) X(TTF_SetFontSize) X(TTF_SetFontWrappedAlign) X(TTF_SizeUTF8) X(TTF_WasInit)
TERMINUS_LIBRARY_CALLS(TtfCalls, TTF_CALLS)
SharedLibrary ttfLibrary{"libSDL2_ttf-2.0.so.0"};

// The text calls; nullptr when SDL2_ttf cannot be opened (said once): no text is drawn.
const TtfCalls* ttf() {
    static const TtfCalls* calls = [] {
        const TtfCalls* found = TtfCalls::get(ttfLibrary);
        if (!found) log::error("no texts can be drawn: " + ttfLibrary.error() + " (install the libsdl2-ttf-2.0-0 package)");
        return found;
    }();
    return calls;
}

const char* kUiVs = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Flat colours read no texture at all.
const char* kUiFlatFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// How far back a quad looks for a run of its own state to join.
constexpr int kRunLookBack = 12;
// The text atlas: one picture shared by the texts on screen, so a panel's
// texts draw together. It starts small and doubles in height, up to the
// largest, when a frame's texts do not fit; a text wider than it, or one
// that finds no room, keeps a texture of its own.
constexpr int kAtlasWidth = 1024, kAtlasStartHeight = 256, kAtlasMaxHeight = 1024;

struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

std::filesystem::path fontFile(bool bold) { return uiFont(bold).file; }

GLuint makeTexture(int w, int h, const void* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

struct GlUiPass::Impl {
    struct TextKey {
        std::string text;
        int px;
        bool bold;
        int wrap;
        int boxH;  // the box's height: a text that wraps taller is drawn smaller
        int align;
        // Outlined texts are baked in colour: the text's and the outline's
        // colours (bytes) and the outline's spread in pixels; all 0 for plain.
        uint32_t textRgb = 0, outlineRgba = 0;
        int spread = 0;
        auto fields() const { return std::tie(text, px, bold, wrap, boxH, align, textRgb, outlineRgba, spread); }
        bool operator==(const TextKey& o) const { return fields() == o.fields(); }
        bool operator<(const TextKey& o) const { return fields() < o.fields(); }
    };
    struct TextTex {
        GLuint tex = 0;  // its own texture, or the atlas
        int w = 0, h = 0;
        int ax = -1, ay = -1;  // its place in the atlas (-1: a texture of its own)
        int shelf = 0;
        uint64_t lastUsed = 0;
        // Made while its panel was scaling: shown for a frame or two only.
        bool passing = false;
    };
    struct SpriteTex {
        std::weak_ptr<Sprite> owner;
        GLuint tex = 0;
        uint32_t version = 0;
    };

    // A run: quads of one state, drawn with one call.
    enum class State : uint8_t { FlatOpaque, FlatBlended, Picture };
    struct Run {
        State state = State::FlatOpaque;
        GLuint tex = 0;
        std::vector<UiVertex> verts;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds in window pixels
    };

    GLuint program = 0, flatProgram = 0, vao = 0, vbo = 0;
    GLint screenAt = -1, texAt = -1, flatScreenAt = -1;
    ui::DrawList list;
    std::vector<Run> runs;
    size_t runCount = 0;
    std::vector<UiVertex> verts;
    int calls = 0;
    int64_t triangles = 0;
    ui::CanvasFit fit;
    uint64_t frameNo = 0;
    // A font kept for each size texts stand at (its glyphs stay loaded for
    // the texts that change every frame), and one each, regular and bold,
    // set to each size in turn for the sizes only passed through: fitting a
    // text tries size after size and a pop-up scales through them, and a
    // font opened for each would hold its own copy of the face's tables
    // (over 100 KB each; the main menu had 40 open).
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::array<TTF_Font*, 2> sizers{};
    std::array<int, 2> sizerPx{};
    std::map<TextKey, TextTex> texts;
    // The texts made while their panels scale in or out, each size once:
    // dropped as soon as they are left, and kept out of the atlas, which
    // they would fill (and grow) with pictures never seen again.
    std::vector<TextKey> passing;
    GLuint atlas = 0;
    AtlasPacker packer{kAtlasWidth, kAtlasStartHeight};
    // The atlas ran out of room this frame: it is cleared (and grown) before the next.
    bool atlasFull = false;
    uint64_t lastRefill = 0;
    std::map<const Sprite*, SpriteTex> sprites;
    bool fontWarned = false;

    Impl() {
        program = compileProgram(kUiVs, kUiFs);
        flatProgram = compileProgram(kUiVs, kUiFlatFs);
        screenAt = glGetUniformLocation(program, "uScreen");
        texAt = glGetUniformLocation(program, "uTex");
        flatScreenAt = glGetUniformLocation(flatProgram, "uScreen");
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));
        glBindVertexArray(0);
        if (ttf() && !ttf()->TTF_WasInit() && ttf()->TTF_Init() != 0) log::error(std::string("text: ") + sdl().SDL_GetError());
    }

    ~Impl() {
        for (auto& [k, f] : fonts)
            if (f) ttf()->TTF_CloseFont(f);
        for (TTF_Font* f : sizers)
            if (f) ttf()->TTF_CloseFont(f);
        for (auto& [k, t] : texts)
            if (t.ax < 0) glDeleteTextures(1, &t.tex);
        if (atlas) glDeleteTextures(1, &atlas);
        for (auto& [k, s] : sprites) glDeleteTextures(1, &s.tex);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
        glDeleteProgram(flatProgram);
        if (ttf() && ttf()->TTF_WasInit()) ttf()->TTF_Quit();
    }

    // A quad in window pixels (y up); uv v=0 is the picture's top row; no
    // texture (0) is a flat colour.
    // v0 and v1 are the v of the quad's top and bottom edges.
    void quad(GLuint tex, float x0, float y0, float x1, float y1, float u0, float u1, Color c, float v0 = 0.f, float v1 = 1.f) {
        if (c.a <= 0.f) return;
        const State state = tex ? State::Picture : c.a >= 1.f ? State::FlatOpaque : State::FlatBlended;
        const float lx = std::min(x0, x1), hx = std::max(x0, x1), ly = std::min(y0, y1), hy = std::max(y0, y1);
        // The latest run of this state that nothing drawn after it overlaps.
        Run* into = nullptr;
        for (size_t i = runCount; i > 0 && runCount - i < kRunLookBack; --i) {
            Run& r = runs[i - 1];
            if (r.state == state && r.tex == tex) {
                into = &r;
                break;
            }
            if (lx < r.x1 && r.x0 < hx && ly < r.y1 && r.y0 < hy) break;
        }
        if (!into) {
            if (runCount == runs.size()) runs.emplace_back();
            into = &runs[runCount++];
            into->state = state, into->tex = tex;
            into->verts.clear();
            into->x0 = lx, into->x1 = hx, into->y0 = ly, into->y1 = hy;
        }
        into->x0 = std::min(into->x0, lx), into->x1 = std::max(into->x1, hx);
        into->y0 = std::min(into->y0, ly), into->y1 = std::max(into->y1, hy);
        const UiVertex a{x0, y0, u0, v1, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v1, c.r, c.g, c.b, c.a};
        const UiVertex d{x1, y1, u1, v0, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v0, c.r, c.g, c.b, c.a};
        into->verts.insert(into->verts.end(), {a, b, d, a, d, e});
    }

    Vec2 toWindow(Vec2 canvas) const { return fit.offset + canvas * fit.scale; }

    void rect(GLuint tex, Vec2 lo, Vec2 hi, Color c, float fill = 1.f) {
        const Vec2 a = toWindow(lo), b = toWindow(hi);
        quad(tex, a.x, a.y, a.x + (b.x - a.x) * fill, b.y, 0.f, fill, c);
    }

    GLuint spriteTexture(const SpriteRef& s) {
        const Sprite* src = s.get();
        if (src->pixels.empty()) {
            // A sprite known by name only: the generated icon of that name.
            if (!isIconName(src->name)) return 0;
            const SpriteRef& gen = iconCache(src->name);
            src = gen.get();
            if (src->pixels.empty()) return 0;
        }
        auto& e = sprites[src];
        if (e.tex && e.version == src->version && !e.owner.expired()) return e.tex;
        if (e.tex) glDeleteTextures(1, &e.tex);
        e.tex = makeTexture(src->width, src->height, src->pixels.data(), true);
        e.version = src->version;
        e.owner = src == s.get() ? std::weak_ptr<Sprite>(s) : std::weak_ptr<Sprite>(iconCache(src->name));
        return e.tex;
    }
    const SpriteRef& iconCache(const std::string& name) {
        static std::map<std::string, SpriteRef> held;
        auto& r = held[name];
        if (!r) r = iconPicture(name);
        return r;
    }

    TTF_Font* open(int px, bool bold) {
        TTF_Font* f = ttf()->TTF_OpenFont(fontFile(bold).c_str(), px);
        if (!f && !fontWarned) {
            log::warning(std::string("no font for texts: ") + sdl().SDL_GetError());
            fontWarned = true;
        }
        return f;
    }

    // `passing`: a size only tried or passed through (see `sizers`).
    TTF_Font* font(int px, bool bold, bool passing = false) {
        if (!ttf()) return nullptr;
        if (auto it = fonts.find({px, bold}); it != fonts.end() && it->second) return it->second;
        if (!passing) return fonts[{px, bold}] = open(px, bold);
        TTF_Font*& f = sizers[bold ? 1 : 0];
        int& at = sizerPx[bold ? 1 : 0];
        if (f && at != px && ttf()->TTF_SetFontSize(f, px) != 0) {
            ttf()->TTF_CloseFont(f);
            f = nullptr;
        }
        if (!f) f = open(px, bold);
        at = px;
        return f;
    }

    // Wrapping never breaks a word: a word wider than its box, or lines
    // that stand taller than it, shrink the whole text instead of being cut.
    // How tall the font's own wrapping makes a text (what is then drawn).
    static int wrappedHeight(TTF_Font* f, std::string_view text, int boxWidth) {
        if (!f) return 0;
        SDL_Surface* s = ttf()->TTF_RenderUTF8_Blended_Wrapped(f, std::string(text).c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, boxWidth)));
        const int h = s ? s->h : 0;
        sdl().SDL_FreeSurface(s);
        return h;
    }

    int fittedPx(const TextKey& key) {
        if (key.wrap <= 0) return key.px;
        const bool bold = key.bold;
        const ui::TextMeasure measure{[this, bold](std::string_view line, int px) {
                                          int w = 0;
                                          TTF_Font* f = font(px, bold, true);
                                          if (f) ttf()->TTF_SizeUTF8(f, std::string(line).c_str(), &w, nullptr);
                                          return w;
                                      },
                                      [this, bold](int px) {
                                          TTF_Font* f = font(px, bold, true);
                                          return f ? ttf()->TTF_FontLineSkip(f) : px;
                                      },
                                      [this, bold](std::string_view text, int px, int boxWidth) {
                                          return wrappedHeight(font(px, bold, true), text, boxWidth);
                                      }};
        return ui::fittedTextPx(key.text, key.px, key.wrap, key.boxH, measure);
    }

    const TextTex* textTexture(const TextKey& key, bool scaling) {
        auto it = texts.find(key);
        if (it == texts.end()) {
            TextTex t;
            t.passing = scaling;
            if (TTF_Font* f = font(fittedPx(key), key.bold, scaling)) {
                ttf()->TTF_SetFontWrappedAlign(f, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                           : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
                const SDL_Color white{255, 255, 255, 255};
                SDL_Surface* s = ttf()->TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(std::max(0, key.wrap)));
                if (s) {
                    SDL_Surface* rgba = sdl().SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
                    sdl().SDL_FreeSurface(s);
                    if (rgba) {
                        std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
                        for (int y = 0; y < rgba->h; ++y)
                            std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                                        static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                                        static_cast<size_t>(rgba->w) * 4);
                        t.w = rgba->w, t.h = rgba->h;
                        if (key.spread > 0) {
                            std::vector<uint8_t> coverage(static_cast<size_t>(t.w) * t.h);
                            for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = px[i * 4 + 3];
                            px = bakeOutline(coverage, t.w, t.h, key.spread, unpack(key.textRgb << 8 | 0xffu), unpack(key.outlineRgba));
                            t.w += 2 * key.spread, t.h += 2 * key.spread;
                        }
                        store(t, px);
                        sdl().SDL_FreeSurface(rgba);
                    }
                }
            }
            it = texts.emplace(key, t).first;
            if (scaling) passing.push_back(key);
        }
        if (!scaling) it->second.passing = false;
        it->second.lastUsed = frameNo;
        return it->second.tex ? &it->second : nullptr;
    }

    // Into the atlas when it has room, else a texture of its own.
    void store(TextTex& t, const std::vector<uint8_t>& px) {
        if (!atlas) {
            std::vector<uint8_t> clear(static_cast<size_t>(packer.width()) * packer.height() * 4, 0);
            atlas = makeTexture(packer.width(), packer.height(), clear.data(), true);
        }
        const auto slot = atlasFull || t.passing ? std::nullopt : packer.place(t.w, t.h);
        if (!slot) {
            atlasFull = atlasFull || (!t.passing && t.w < packer.width());
            t.tex = makeTexture(t.w, t.h, px.data(), true);
            return;
        }
        t.tex = atlas, t.ax = slot->x, t.ay = slot->y, t.shelf = slot->shelf;
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, t.ax, t.ay, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }

    // After a frame whose texts did not all fit: every text leaves the
    // atlas (larger now, when it can grow) and comes back as it is drawn again.
    void refillAtlas() {
        if (!atlasFull) return;
        // At its largest it is refilled now and then only, so a screen of more
        // texts than it holds does not paint them all again every frame.
        if (packer.height() >= kAtlasMaxHeight && frameNo - lastRefill < 600) return;
        atlasFull = false;
        lastRefill = frameNo;
        // Larger only when what is on screen needs it, not for old values.
        int64_t shown = 0;
        for (auto& [key, t] : texts) {
            if (frameNo - t.lastUsed <= 1) shown += static_cast<int64_t>(t.w + 1) * (t.h + 1);
            if (t.ax < 0 && t.tex) glDeleteTextures(1, &t.tex);
        }
        texts.clear();
        const bool grow = shown * 2 > static_cast<int64_t>(packer.width()) * packer.height();
        const int height = grow ? std::min(packer.height() * 2, kAtlasMaxHeight) : packer.height();
        packer.reset(packer.width(), height);
        if (atlas) glDeleteTextures(1, &atlas);
        atlas = 0;
    }

    void drawText(const std::string& text, int fontSize, bool bold, TextAlign align, Color c, Vec2 lo, Vec2 hi, float scaleY,
                  Color outline = colors::clear) {
        // Nothing to show, or collapsed with its panel (a pop-up scaled to 0).
        if (text.empty() || c.a <= 0.f || std::abs(scaleY) < 0.05f) return;
        const int px = std::clamp(static_cast<int>(std::lround(fontSize * fit.scale * std::abs(scaleY))), 4, 256);
        const Vec2 a = toWindow(lo), b = toWindow(hi);
        const int wrap = static_cast<int>(std::max(0.f, b.x - a.x));
        const int boxH = static_cast<int>(std::abs(b.y - a.y));
        TextKey key{text, px, bold, wrap, boxH, static_cast<int>(align)};
        Color tint = c;
        if (outline.a > 0.f) {
            // Baked in its colours with the outline round it, drawn once.
            key.spread = static_cast<int>(std::max(1.f, std::round(2.f * fit.scale * std::abs(scaleY))));
            key.textRgb = pack(c) >> 8;
            key.outlineRgba = pack(outline);
            tint = {1.f, 1.f, 1.f, c.a};
        }
        const TextTex* t = textTexture(key, std::abs(std::abs(scaleY) - 1.f) > 1e-3f);
        if (!t) return;
        const float d = static_cast<float>(key.spread);
        const float tw = static_cast<float>(t->w) - 2.f * d, th = static_cast<float>(t->h) - 2.f * d;
        float x = a.x;
        if (align == TextAlign::Center) x = (a.x + b.x - tw) * 0.5f;
        if (align == TextAlign::Right) x = b.x - tw;
        const float y = std::round((a.y + b.y - th) * 0.5f);
        x = std::round(x);
        float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
        if (t->ax >= 0) {
            const float aw = static_cast<float>(packer.width()), ah = static_cast<float>(packer.height());
            u0 = static_cast<float>(t->ax) / aw, u1 = static_cast<float>(t->ax + t->w) / aw;
            v0 = static_cast<float>(t->ay) / ah, v1 = static_cast<float>(t->ay + t->h) / ah;
        }
        quad(t->tex, x - d, y - d, x + tw + d, y + th + d, u0, u1, tint, v0, v1);
    }

    static uint32_t pack(Color c) {
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    }
    static Color unpack(uint32_t v) {
        return {static_cast<float>(v >> 24 & 0xffu) / 255.f, static_cast<float>(v >> 16 & 0xffu) / 255.f,
                static_cast<float>(v >> 8 & 0xffu) / 255.f, static_cast<float>(v & 0xffu) / 255.f};
    }

        void drawCaret(const ui::DrawCommand& d) {
        int tw = 0;
        const int px = std::max(4, static_cast<int>(std::lround(d.fontSize * fit.scale * std::abs(d.scaleY))));
        if (TTF_Font* fo = font(px, false); fo && !d.text.empty()) ttf()->TTF_SizeUTF8(fo, d.text.c_str(), &tw, nullptr);
        const float cx = d.lo.x + tw / fit.scale + 2.f, mid = (d.lo.y + d.hi.y) * 0.5f, hh = d.fontSize * 0.6f;
        rect(0, {cx, mid - hh}, {cx + 2.f, mid + hh}, d.color);
    }

    bool coversWindow(int w, int h) const {
        const auto rects = coverRects(w, h);
        return std::any_of(rects.begin(), rects.end(), [w, h](const PixelRect& r) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h; });
    }

    std::vector<PixelRect> coverRects(int w, int h) const {
        const ui::CanvasFit f = ui::fitCanvas(static_cast<float>(w), static_cast<float>(h));
        std::vector<PixelRect> out;
        for (const ui::DrawCommand& d : list.commands) {
            if (!d.flat() || d.color.a < 1.f || d.fill < 1.f) continue;
            const Vec2 a = f.offset + d.lo * f.scale, b = f.offset + d.hi * f.scale;
            // The pixels whose centres lie inside the quad: all of them painted.
            const int x0 = static_cast<int>(std::ceil(std::min(a.x, b.x))), x1 = static_cast<int>(std::floor(std::max(a.x, b.x)));
            const int y0 = static_cast<int>(std::ceil(std::min(a.y, b.y))), y1 = static_cast<int>(std::floor(std::max(a.y, b.y)));
            if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        return out;
    }

    int draw(int w, int h) {
        refillAtlas();
        calls = 0;
        triangles = 0;
        fit = ui::fitCanvas(static_cast<float>(w), static_cast<float>(h));
        runCount = 0;
        for (const ui::DrawCommand& d : list.commands) {
            switch (d.kind) {
                case ui::DrawCommand::Kind::Quad: rect(d.sprite ? spriteTexture(d.sprite) : 0, d.lo, d.hi, d.color, d.fill); break;
                case ui::DrawCommand::Kind::Text:
                    drawText(d.text, d.fontSize, d.bold, d.align, d.color, d.lo, d.hi, d.scaleY, d.outline);
                    break;
                case ui::DrawCommand::Kind::Caret: drawCaret(d); break;
            }
        }
        if (runCount > 0) {
            verts.clear();
            for (size_t i = 0; i < runCount; ++i) verts.insert(verts.end(), runs[i].verts.begin(), runs[i].verts.end());
            glDisable(GL_DEPTH_TEST);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(UiVertex)), verts.data(), GL_STREAM_DRAW);
            glUseProgram(program);
            glUniform2f(screenAt, static_cast<float>(w), static_cast<float>(h));
            glUniform1i(texAt, 0);
            glUseProgram(flatProgram);
            glUniform2f(flatScreenAt, static_cast<float>(w), static_cast<float>(h));
            glActiveTexture(GL_TEXTURE0);
            GLint first = 0;
            for (size_t i = 0; i < runCount; ++i) {
                const Run& r = runs[i];
                if (r.state == State::FlatOpaque) glDisable(GL_BLEND);
                else glEnable(GL_BLEND);
                glUseProgram(r.state == State::Picture ? program : flatProgram);
                if (r.state == State::Picture) glBindTexture(GL_TEXTURE_2D, r.tex);
                const auto n = static_cast<GLsizei>(r.verts.size());
                glDrawArrays(GL_TRIANGLES, first, n);
                first += n;
                ++calls;
                triangles += n / 3;
            }
            glBindVertexArray(0);
            glDisable(GL_BLEND);
        }
        dropPassing();
        evict();
        return calls;
    }

    void dropPassing() {
        std::erase_if(passing, [this](const TextKey& key) {
            auto it = texts.find(key);
            if (it == texts.end() || !it->second.passing) return true;
            if (frameNo - it->second.lastUsed <= 1) return false;
            if (it->second.ax < 0 && it->second.tex) glDeleteTextures(1, &it->second.tex);
            texts.erase(it);
            return true;
        });
    }

    // Texts unused for a while (half a second in the atlas, whose shelves
    // are then given back, a few seconds with a texture of their own) and
    // textures of freed sprites go.
    void evict() {
        if (frameNo % 30 != 0) return;
        for (auto it = texts.begin(); it != texts.end();) {
            const TextTex& t = it->second;
            if (frameNo - t.lastUsed > (t.ax >= 0 ? 30u : 180u)) {
                if (t.ax >= 0) packer.release({t.ax, t.ay, t.shelf});
                else if (t.tex) glDeleteTextures(1, &t.tex);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.tex);
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlUiPass::GlUiPass() : impl_(std::make_unique<Impl>()) {}
GlUiPass::~GlUiPass() = default;

void GlUiPass::build(World& world) {
    ++impl_->frameNo;
    ui::buildDrawList(world, impl_->frameNo, impl_->list);
}

bool GlUiPass::coversWindow(int width, int height) const { return impl_->coversWindow(width, height); }
float GlUiPass::veil(int width, int height) const {
    return ui::shadeOverWindow(impl_->list, static_cast<float>(width), static_cast<float>(height));
}
std::vector<PixelRect> GlUiPass::coverRects(int width, int height) const { return impl_->coverRects(width, height); }
int GlUiPass::draw(int width, int height) { return impl_->draw(width, height); }
int64_t GlUiPass::triangles() const { return impl_->triangles; }

}  // namespace engine
