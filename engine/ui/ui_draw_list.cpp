/*
 * Turns the active canvases into one flat list of paint commands, walking each object tree depth
 * first so that a parent is painted before, and so under, its children. Dimming travels down by
 * value as a level and an area, so a button affects its own subtree and not its siblings. The list
 * is emptied and rebuilt on each buildDrawList call. shadeOverWindow reads a finished list back to
 * measure how much the flat quads covering the window darken what lies beneath.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"

namespace engine::ui {
namespace {

// A locked button greys its whole subtree: face, icon and label; a dimmed
// one (still pressable) greys its face and icon but keeps its texts, so a
// price in red stays readable.
enum Dim { kNone = 0, kSoft = 1, kLocked = 2 };

Color dim(Color c, bool dimmed) { return dimmed ? Color{c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.75f} : c; }

// The dimming a button passes down: how much, and over which area (what
// is drawn on the button, not what merely hangs from it, such as a
// dashboard that slides with its toggle).
struct DimArea {
    int level = kNone;
    Vec2 lo{0.f}, hi{0.f};
};

struct Builder {
    DrawList& out;
    Button* highlighted = nullptr;
    uint64_t frame = 0;

    void quad(Vec2 lo, Vec2 hi, Color c, const SpriteRef& sprite = nullptr, float fill = 1.f) {
        DrawCommand d;
        d.lo = lo, d.hi = hi, d.color = c, d.sprite = sprite, d.fill = fill;
        out.commands.push_back(std::move(d));
    }

    void text(DrawCommand::Kind kind, const std::string& s, int fontSize, bool bold, TextAlign align, Color c, Vec2 lo, Vec2 hi,
              float scaleY, Color outline = colors::clear) {
        DrawCommand d;
        d.kind = kind;
        d.lo = lo, d.hi = hi, d.color = c;
        d.text = s, d.fontSize = fontSize, d.bold = bold, d.align = align, d.outline = outline, d.scaleY = scaleY;
        out.commands.push_back(std::move(d));
    }

    void outline(Vec2 lo, Vec2 hi, float t, Color c) {
        // The bottom and top strips take in the corners and the side strips stop between them, so
        // no strip overlaps another and a see-through colour would not show darker corners.
        quad(lo - t, {hi.x + t, lo.y}, c);
        quad({lo.x - t, hi.y}, hi + t, c);
        quad({lo.x - t, lo.y}, {lo.x, hi.y}, c);
        quad({hi.x, lo.y}, {hi.x + t, hi.y}, c);
    }

    // The lock glyph on a locked button: a dark badge in its top right corner.
    void lockBadge(Vec2 lo, Vec2 hi) {
        static const SpriteRef lock = makeSprite("lock");
        // Half the shorter side, kept within 16 to 30 pixels: a 100x40 button gets a badge of 20,
        // a 200x100 one gets 30.
        const float side = std::clamp(std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f, 16.f, 30.f);
        const Vec2 bhi{hi.x - 3.f, hi.y - 3.f}, blo{bhi.x - side, bhi.y - side};
        quad(blo, bhi, Color::rgb(12, 16, 28, 230));
        quad(blo + 3.f, bhi - 3.f, Color::rgb(255, 206, 84), lock);
    }

    void element(Object& o, DimArea dimArea) {
        if (!o.activeSelf()) return;
        // Kept outside the block below because the badge is drawn only after the children.
        bool locked = false;
        if (const Rect* r = o.get<Rect>()) {
            const Vec2 lo = r->worldMin(), hi = r->worldMax();
            const float scaleY = o.lossyScale().y;
            const Vec2 centre = (lo + hi) * 0.5f;
            int dimTree = dimArea.level;
            // An element centred outside the button's area is not dimmed, but the area is still
            // passed on, so a child of it that lies back inside is dimmed again.
            if (dimTree != kNone && (centre.x < dimArea.lo.x || centre.x > dimArea.hi.x || centre.y < dimArea.lo.y ||
                                     centre.y > dimArea.hi.y))
                dimTree = kNone;
            const Button* button = o.get<Button>();
            locked = button && !button->interactable && button->lockGlyph;
            if (button && (button->dimmed || !button->interactable)) {
                // A spent button (lockGlyph off) only softens: its own mark says why.
                const int own = locked ? kLocked : kSoft;
                // Only a stronger level replaces the inherited area. A soft button inside a locked
                // one stays fully locked and leaves the outer area in force for its children.
                if (own > dimTree) dimArea = {own, lo, hi};
                dimTree = std::max(dimTree, own);
            }
            const bool dimmed = dimTree != kNone;
            if (const Image* img = o.get<Image>(); img && img->enabled())
                quad(lo, hi, dim(img->color, dimmed), img->shown(), std::clamp(img->fillAmount, 0.f, 1.f));
            if (const Slider* s = o.get<Slider>(); s && s->enabled()) {
                quad(lo, hi, s->backgroundColor);
                quad(lo, hi, s->fillColor, nullptr, std::clamp(s->normalized(), 0.f, 1.f));
            }
            if (const Scrollbar* s = o.get<Scrollbar>(); s && s->enabled()) {
                quad(lo, hi, Color::rgb(30, 30, 30, 140));
                const int axis = s->vertical ? 1 : 0;
                const float len = hi[axis] - lo[axis], handle = len * std::clamp(s->size, 0.05f, 1.f);
                Vec2 hlo = lo, hhi = hi;
                // The handle travels over what it leaves free: on a 200 pixel bar with size 0.2
                // the handle is 40, so value 0.5 starts it at 80.
                hlo[axis] = lo[axis] + (len - handle) * s->value();
                hhi[axis] = hlo[axis] + handle;
                quad(hlo, hhi, s->interactable ? Color::rgb(220, 220, 220) : Color::rgb(140, 140, 140));
            }
            if (const Text* t = o.get<Text>(); t && t->enabled())
                text(DrawCommand::Kind::Text, t->shown(), t->fontSize, t->bold, t->align, dim(t->color, dimTree == kLocked), lo, hi,
                     scaleY, t->outline);
            if (const InputField* f = o.get<InputField>(); f && f->enabled()) {
                const Vec2 pad{10.f, 0.f};
                const bool empty = f->text.empty();
                Color pc = f->textColor;
                if (empty) pc.a *= 0.5f;
                text(DrawCommand::Kind::Text, empty ? lang::tr(f->placeholder) : f->text, f->fontSize, false, TextAlign::Left, pc, lo + pad,
                     hi - pad, scaleY);
                // The caret shows for 30 frames and hides for the next 30.
                if (f->focused && (frame / 30) % 2 == 0)
                    text(DrawCommand::Kind::Caret, f->text, f->fontSize, false, TextAlign::Left, f->textColor, lo + pad, hi - pad,
                         scaleY);
            }
            if (button && button == highlighted) outline(lo, hi, 3.f, Color::rgb(255, 220, 60));
        }
        for (Object* c : o.children()) element(*c, dimArea);
        // Painted after the children so that it lies over them. The badge has a minimum size, so
        // without the scale test it would still show on a button squashed to nothing.
        if (locked && std::abs(o.lossyScale().y) > 0.05f) {
            const Rect* r = o.get<Rect>();
            lockBadge(r->worldMin(), r->worldMax());
        }
    }
};

}  // namespace

void buildDrawList(World& world, uint64_t frame, DrawList& out) {
    out.commands.clear();
    Builder b{out, nullptr, frame};
    // Without a UiEvents system the highlight stays null and no outline is drawn.
    if (auto* ev = world.findSystem<UiEvents>()) b.highlighted = ev->highlighted();
    for (Canvas* c : canvasesInDrawOrder(world)) b.element(c->object(), DimArea{});
}

float shadeOverWindow(const DrawList& list, float windowWidth, float windowHeight) {
    const CanvasFit f = fitCanvas(windowWidth, windowHeight);
    float through = 1.f;  // the share of the picture under them that still shows
    for (const DrawCommand& d : list.commands) {
        // Pictures may have clear parts and a partly filled quad leaves some of the window bare,
        // so neither counts as shade.
        if (!d.flat() || d.fill < 1.f) continue;
        const Vec2 a = f.offset + d.lo * f.scale, b = f.offset + d.hi * f.scale;
        // The test is in window pixels, so a quad that covers just the canvas does not count when
        // there are bars: in a 1280x800 window it spans y 40 to 760.
        if (std::min(a.x, b.x) <= 0.f && std::min(a.y, b.y) <= 0.f && std::max(a.x, b.x) >= windowWidth &&
            std::max(a.y, b.y) >= windowHeight)
            through *= 1.f - std::clamp(d.color.a, 0.f, 1.f);
    }
    // Layers multiply rather than add: two quads of alpha 0.5 let 0.25 through, which gives a
    // shade of 0.75.
    return 1.f - through;
}

}  // namespace engine::ui
