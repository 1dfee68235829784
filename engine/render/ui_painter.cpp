/*
 * Turns the UI object tree into batched textured quads drawn with one shader. A paint fits the
 * canvas to the window, walks the canvases in draw order and queues six vertices per quad; a batch
 * goes to GL when the next quad needs another texture, and once more at the end. Text and sprites
 * become textures on first use and stay in maps that evict() thins after drawing. boundTex and
 * verts together describe the open batch, so changing one without a flush would draw queued quads
 * with the wrong picture. The GL context must be current for the painter's whole life.
 */
#include "engine/render/ui_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/font_lookup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_util.h"
#include "engine/render/text_outline.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"

namespace engine {
namespace {

// Positions arrive in window pixels with y up, so dividing by the window size and mapping 0..1 to
// -1..1 is the whole projection: in a window 1920 wide, x = 480 gives 0.25, then -0.5.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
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

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

std::filesystem::path fontFile(bool bold) { return uiFont(bold).file; }

// Uploads one RGBA image without mipmaps and leaves it bound to GL_TEXTURE_2D; the caller owns the
// name and must delete it. Because of that binding, flush() binds its own texture again before
// drawing.
GLuint makeTexture(int w, int h, const void* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

struct UiPainter::Impl {
    // Everything that changes a text's pixels, used as the cache key. A new field that affects the
    // picture has to join fields() too, or two different texts would share one texture.
    struct TextKey {
        std::string text;
        int px;
        bool bold;
        int wrap;
        int align;
        // Outlined texts are baked in colour: the text's and the outline's
        // colours (bytes) and the outline's spread in pixels; all 0 for plain.
        uint32_t textRgb = 0, outlineRgba = 0;
        int spread = 0;
        auto fields() const { return std::tie(text, px, bold, wrap, align, textRgb, outlineRgba, spread); }
        bool operator==(const TextKey& o) const { return fields() == o.fields(); }
        bool operator<(const TextKey& o) const { return fields() < o.fields(); }
    };
    struct TextTex {
        GLuint tex = 0;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    struct SpriteTex {
        std::weak_ptr<Sprite> owner;
        GLuint tex = 0;
        uint32_t version = 0;
    };

    GLuint program = 0, vao = 0, vbo = 0, white = 0;
    // The texture of the quads waiting in verts, which may differ from what GL has bound at the
    // moment.
    GLuint boundTex = 0;
    std::vector<UiVertex> verts;
    int calls = 0;
    int64_t triangles = 0;
    int width = 0, height = 0;
    ui::CanvasFit fit;
    uint64_t frameNo = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<TextKey, TextTex> texts;
    std::map<const Sprite*, SpriteTex> sprites;
    bool fontWarned = false;

    Impl() {
        program = compileProgram(kUiVs, kUiFs);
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
        const uint8_t px[4] = {255, 255, 255, 255};
        white = makeTexture(1, 1, px, false);
        if (!TTF_WasInit() && TTF_Init() != 0) log::error(std::string("text: ") + TTF_GetError());
    }

    ~Impl() {
        // Fonts are closed before TTF_Quit() below, since closing one after the library has shut
        // down is not allowed.
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        for (auto& [k, t] : texts) glDeleteTextures(1, &t.tex);
        for (auto& [k, s] : sprites) glDeleteTextures(1, &s.tex);
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
        if (TTF_WasInit()) TTF_Quit();
    }

    void flush() {
        if (verts.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(UiVertex)), verts.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, boundTex);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        ++calls;
        triangles += static_cast<int64_t>(verts.size() / 3);
        verts.clear();
    }

    // A quad in window pixels (y up); uv v=0 is the picture's top row.
    void quad(GLuint tex, float x0, float y0, float x1, float y1, float u0, float u1, Color c) {
        if (c.a <= 0.f) return;
        if (tex != boundTex) {
            flush();
            boundTex = tex;
        }
        // Corners run a bottom left, b bottom right, d top right, e top left. The bottom pair
        // takes v = 1 because pictures store their top row first while window y grows upwards.
        const UiVertex a{x0, y0, u0, 1, c.r, c.g, c.b, c.a}, b{x1, y0, u1, 1, c.r, c.g, c.b, c.a};
        const UiVertex d{x1, y1, u1, 0, c.r, c.g, c.b, c.a}, e{x0, y1, u0, 0, c.r, c.g, c.b, c.a};
        verts.insert(verts.end(), {a, b, d, a, d, e});
    }

    Vec2 toWindow(Vec2 canvas) const { return fit.offset + canvas * fit.scale; }

    // fill cuts the quad and its u range together, so a partly filled picture is cropped from the
    // right, not squeezed. From x = 100 to 300 with fill 0.25 it draws 100 to 150 and samples u
    // from 0 to 0.25.
    void rect(GLuint tex, Vec2 lo, Vec2 hi, Color c, float fill = 1.f) {
        const Vec2 a = toWindow(lo), b = toWindow(hi);
        quad(tex, a.x, a.y, a.x + (b.x - a.x) * fill, b.y, 0.f, fill, c);
    }

    void outline(Vec2 lo, Vec2 hi, float t, Color c) {
        rect(white, lo - t, {hi.x + t, lo.y}, c);
        rect(white, {lo.x - t, hi.y}, hi + t, c);
        rect(white, {lo.x - t, lo.y}, {lo.x, hi.y}, c);
        rect(white, {hi.x, lo.y}, {hi.x + t, hi.y}, c);
    }

    // Gives the GL texture for a sprite, uploading it on first use and again when its version
    // changes. 0 means there is no picture: drawElement() then falls back to the white texture and
    // lockBadge() leaves the glyph out.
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
        // The map is keyed by address, and a new sprite can land where a freed one was. An expired
        // owner exposes that case, even when both versions match, and forces a new upload.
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
        if (!r) r = icon(name);
        return r;
    }

    // Opens a font once per pixel size and weight. A failed open leaves null in the map, so the
    // next call tries again, but the warning is logged only once. Callers must cope with null.
    TTF_Font* font(int px, bool bold) {
        auto& f = fonts[{px, bold}];
        if (!f) {
            f = TTF_OpenFont(fontFile(bold).c_str(), px);
            if (!f && !fontWarned) {
                log::warning(std::string("no font for texts: ") + TTF_GetError());
                fontWarned = true;
            }
        }
        return f;
    }

    // Finds or makes the texture for a text and stamps it with the current frame. A text that
    // could not be rendered is cached too, with texture 0, so it is not attempted again each
    // frame; the caller gets null for it. The pointer leads into the map and holds until evict()
    // erases the entry.
    const TextTex* textTexture(const TextKey& key) {
        auto it = texts.find(key);
        if (it == texts.end()) {
            TextTex t;
            if (TTF_Font* f = font(key.px, key.bold)) {
                TTF_SetFontWrappedAlign(f, key.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                           : key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
                // White glyphs leave the colour to the vertices, so a plain text that changes
                // colour or fades keeps its texture.
                const SDL_Color white{255, 255, 255, 255};
                SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(std::max(0, key.wrap)));
                if (s) {
                    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
                    SDL_FreeSurface(s);
                    if (rgba) {
                        std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
                        // SDL may pad its rows: pitch is the real step between them, while the
                        // copy is packed tightly.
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
                        t.tex = makeTexture(t.w, t.h, px.data(), true);
                        SDL_FreeSurface(rgba);
                    }
                }
            }
            it = texts.emplace(key, t).first;
        }
        it->second.lastUsed = frameNo;
        return it->second.tex ? &it->second : nullptr;
    }

    void drawText(const std::string& text, int fontSize, bool bold, TextAlign align, Color c, Vec2 lo, Vec2 hi, float scaleY,
                  Color outline = colors::clear) {
        // Nothing to show, or collapsed with its panel (a pop-up scaled to 0).
        if (text.empty() || c.a <= 0.f || std::abs(scaleY) < 0.05f) return;
        // Text is rasterised at its final window size so that it stays sharp: font size 24 at
        // canvas scale 1.5 gives 36 pixels. The limits keep tiny and huge scales within 4 to 256.
        const int px = std::clamp(static_cast<int>(std::lround(fontSize * fit.scale * std::abs(scaleY))), 4, 256);
        const Vec2 a = toWindow(lo), b = toWindow(hi);
        const int wrap = static_cast<int>(std::max(0.f, b.x - a.x));
        TextKey key{text, px, bold, wrap, static_cast<int>(align)};
        Color tint = c;
        if (outline.a > 0.f) {
            // Baked in its colours with the outline round it, drawn once.
            key.spread = static_cast<int>(std::max(1.f, std::round(2.f * fit.scale * std::abs(scaleY))));
            // Leaving alpha out of the key lets a fading text reuse one baked texture; the fade
            // goes into the tint, over text and outline alike.
            key.textRgb = pack(c) >> 8;
            key.outlineRgba = pack(outline);
            tint = {1.f, 1.f, 1.f, c.a};
        }
        const TextTex* t = textTexture(key);
        if (!t) return;
        const float d = static_cast<float>(key.spread);
        // Alignment goes by the text without its margins, so it lines up with the same text drawn
        // plain. A picture 106 wide with spread 3 counts as 100, and the quad then runs from x - 3
        // to x + 103.
        const float tw = static_cast<float>(t->w) - 2.f * d, th = static_cast<float>(t->h) - 2.f * d;
        float x = a.x;
        if (align == TextAlign::Center) x = (a.x + b.x - tw) * 0.5f;
        if (align == TextAlign::Right) x = b.x - tw;
        const float y = std::round((a.y + b.y - th) * 0.5f);
        x = std::round(x);
        quad(t->tex, x - d, y - d, x + tw + d, y + th + d, 0.f, 1.f, tint);
    }

    static uint32_t pack(Color c) {
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    }
    static Color unpack(uint32_t v) {
        return {static_cast<float>(v >> 24 & 0xffu) / 255.f, static_cast<float>(v >> 16 & 0xffu) / 255.f,
                static_cast<float>(v >> 8 & 0xffu) / 255.f, static_cast<float>(v & 0xffu) / 255.f};
    }

    // A locked button greys its whole subtree: face, icon and label; a dimmed
    // one (still pressable) greys its face and icon but keeps its texts, so a
    // price in red stays readable.
    enum Dim { kNone = 0, kSoft = 1, kLocked = 2 };
    static Color dim(Color c, bool dimmed) { return dimmed ? Color{c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.75f} : c; }

    // The lock glyph on a locked button: a dark badge in its top right corner.
    void lockBadge(Vec2 lo, Vec2 hi) {
        const float side = std::clamp(std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f, 16.f, 30.f);
        const Vec2 bhi{hi.x - 3.f, hi.y - 3.f}, blo{bhi.x - side, bhi.y - side};
        rect(white, blo, bhi, Color::rgb(12, 16, 28, 230));
        if (GLuint t = spriteTexture(iconCache("lock"))) rect(t, blo + 3.f, bhi - 3.f, Color::rgb(255, 206, 84));
    }

    // The dimming a button passes down: how much, and over which area (what
    // is drawn on the button, not what merely hangs from it, such as a
    // dashboard that slides with its toggle).
    struct DimArea {
        int level = kNone;
        Vec2 lo{0.f}, hi{0.f};
    };

    // Draws an object and then its children, so children lie on top. An inactive object hides its
    // whole subtree. dimArea comes by value: what a button sets reaches its own subtree but not
    // its siblings.
    void drawElement(Object& o, Button* highlighted, DimArea dimArea) {
        if (!o.activeSelf()) return;
        bool locked = false;
        if (const Rect* r = o.get<Rect>()) {
            const Vec2 lo = r->worldMin(), hi = r->worldMax();
            const float scaleY = o.lossyScale().y;
            const Vec2 centre = (lo + hi) * 0.5f;
            int dimTree = dimArea.level;
            // An element counts as lying on the dimming button when its centre is within the
            // button's box. One outside is drawn at full colour, yet the area still passes on to
            // its children, which are tested themselves.
            if (dimTree != kNone && (centre.x < dimArea.lo.x || centre.x > dimArea.hi.x || centre.y < dimArea.lo.y ||
                                     centre.y > dimArea.hi.y))
                dimTree = kNone;
            const Button* button = o.get<Button>();
            locked = button && !button->interactable && button->lockGlyph;
            if (button && (button->dimmed || !button->interactable)) {
                // A spent button (lockGlyph off) only softens: its own mark says why.
                const int own = locked ? kLocked : kSoft;
                // Only a stronger dimming replaces the area; a soft button inside a locked one
                // leaves the locked area in force.
                if (own > dimTree) dimArea = {own, lo, hi};
                dimTree = std::max(dimTree, own);
            }
            const bool dimmed = dimTree != kNone;
            if (const Image* img = o.get<Image>(); img && img->enabled()) {
                const Color c = dim(img->color, dimmed);
                GLuint tex = white;
                if (const SpriteRef& s = img->shown()) {
                    if (GLuint st = spriteTexture(s)) tex = st;
                }
                rect(tex, lo, hi, c, std::clamp(img->fillAmount, 0.f, 1.f));
            }
            if (const Slider* s = o.get<Slider>(); s && s->enabled()) {
                rect(white, lo, hi, s->backgroundColor);
                rect(white, lo, hi, s->fillColor, std::clamp(s->normalized(), 0.f, 1.f));
            }
            if (const Scrollbar* s = o.get<Scrollbar>(); s && s->enabled()) {
                rect(white, lo, hi, Color::rgb(30, 30, 30, 140));
                const int axis = s->vertical ? 1 : 0;
                const float len = hi[axis] - lo[axis], handle = len * std::clamp(s->size, 0.05f, 1.f);
                Vec2 hlo = lo, hhi = hi;
                // The handle travels through the room it leaves free: a track of 200 with size
                // 0.25 has a handle of 50, and value 0.5 starts it at 75.
                hlo[axis] = lo[axis] + (len - handle) * s->value();
                hhi[axis] = hlo[axis] + handle;
                rect(white, hlo, hhi, s->interactable ? Color::rgb(220, 220, 220) : Color::rgb(140, 140, 140));
            }
            if (const Text* t = o.get<Text>(); t && t->enabled())
                drawText(t->text, t->fontSize, t->bold, t->align, dim(t->color, dimTree == kLocked), lo, hi, scaleY,
                         t->outline);
            if (const InputField* f = o.get<InputField>(); f && f->enabled()) {
                const Vec2 pad{10.f, 0.f};
                const bool empty = f->text.empty();
                Color pc = f->textColor;
                if (empty) pc.a *= 0.5f;
                drawText(empty ? f->placeholder : f->text, f->fontSize, false, TextAlign::Left, pc, lo + pad, hi - pad, scaleY);
                if (f->focused && (frameNo / 30) % 2 == 0) {
                    // Caret after the typed text.
                    int tw = 0;
                    const int px = std::max(4, static_cast<int>(std::lround(f->fontSize * fit.scale * std::abs(scaleY))));
                    // The width comes back in window pixels and is divided by the scale below to
                    // return to canvas units. For an empty field it stays 0, which puts the caret
                    // at the start of the placeholder.
                    if (TTF_Font* fo = font(px, false); fo && !empty) TTF_SizeUTF8(fo, f->text.c_str(), &tw, nullptr);
                    const float cx = lo.x + pad.x + tw / fit.scale + 2.f, mid = (lo.y + hi.y) * 0.5f, hh = f->fontSize * 0.6f;
                    rect(white, {cx, mid - hh}, {cx + 2.f, mid + hh}, f->textColor);
                }
            }
            if (button && button == highlighted) outline(lo, hi, 3.f, Color::rgb(255, 220, 60));
        }
        for (Object* c : o.children()) drawElement(*c, highlighted, dimArea);
        // Drawn after the children so that the badge covers the icon and label. locked is set only
        // where a Rect was found, so r cannot be null here.
        if (locked && std::abs(o.lossyScale().y) > 0.05f) {
            const Rect* r = o.get<Rect>();
            lockBadge(r->worldMin(), r->worldMax());
        }
    }

    int paint(World& world, int w, int h) {
        calls = 0;
        triangles = 0;
        ++frameNo;
        width = w, height = h;
        fit = ui::fitCanvas(static_cast<float>(w), static_cast<float>(h));
        auto canvases = ui::canvasesInDrawOrder(world);
        if (!canvases.empty()) {
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            // Colour uses plain alpha blending. The alpha channel takes the source factor one
            // instead, or the source alpha would be squared: 0.5 over an empty target would leave
            // 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glUseProgram(program);
            glUniform2f(glGetUniformLocation(program, "uScreen"), static_cast<float>(w), static_cast<float>(h));
            glUniform1i(glGetUniformLocation(program, "uTex"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(vao);
            boundTex = white;
            Button* highlighted = nullptr;
            if (auto* ev = world.findSystem<ui::UiEvents>()) highlighted = ev->highlighted();
            for (Canvas* c : canvases) drawElement(c->object(), highlighted, DimArea{});
            flush();
            glBindVertexArray(0);
            glDisable(GL_BLEND);
        }
        // Runs after the final flush, so no queued quad can refer to a texture deleted here.
        evict();
        return calls;
    }

    // Texts unused for a few seconds and textures of freed sprites go.
    void evict() {
        if (frameNo % 60 != 0) return;
        for (auto it = texts.begin(); it != texts.end();) {
            // A text last drawn on frame 100 survives the check at 240, being 140 frames old, and
            // goes at 300 with an age of 200.
            if (frameNo - it->second.lastUsed > 180) {
                if (it->second.tex) glDeleteTextures(1, &it->second.tex);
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

UiPainter::UiPainter() : impl_(std::make_unique<Impl>()) {}
UiPainter::~UiPainter() = default;
int UiPainter::paint(World& world, int width, int height) { return impl_->paint(world, width, height); }
int64_t UiPainter::triangles() const { return impl_->triangles; }

}  // namespace engine
