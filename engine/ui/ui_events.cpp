/*
 * Finds the widget under a point and routes queued pointer, key and text events to it. A press
 * remembers the controls it landed on, by pointer, so later moves and the release reach them
 * without a new search for a target. A pointer that lands on no element may become the single free
 * pointer, whose start and current points are tracked apart from the presses. Keyboard focus and
 * the button highlight are separate states: focus decides where typing goes, the highlight which
 * button Submit clicks. Drawing order is shared with hit testing, which walks it backwards so that
 * what is seen on top is hit first.
 */
#include "engine/ui/ui_events.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"

namespace engine {

void Canvas::onEnable() { CanvasList::changed(world(), true); }
void Canvas::onDisable() { CanvasList::changed(world(), false); }
void Canvas::onDestroyComponent() { CanvasList::changed(world(), false); }

}  // namespace engine

namespace engine::ui {

CanvasFit fitCanvas(float w, float h) {
    CanvasFit fit;
    if (w <= 0 || h <= 0) return fit;
    // The smaller ratio keeps the whole canvas visible, and the space left over is split evenly: a
    // 1600x720 window gives scale 1 and bars of 160 pixels left and right.
    fit.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    fit.offset = {(w - kCanvasWidth * fit.scale) * 0.5f, (h - kCanvasHeight * fit.scale) * 0.5f};
    return fit;
}

Vec2 windowToCanvas(const CanvasFit& fit, float windowHeight, Vec2 p) {
    // Window points count y from the top, so y is flipped before the bars are taken off: in a
    // 1600x720 window (160, 0) becomes canvas (0, 720), the top left corner.
    const Vec2 fromBottom{p.x, windowHeight - p.y};
    return (fromBottom - fit.offset) / fit.scale;
}

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
    auto canvases = CanvasList::of(world);
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(), [](Canvas* c) { return !c->isActiveAndEnabled(); }),
                   canvases.end());
    // Stable, so canvases with equal sortOrder keep their order in the list and the later one is
    // drawn, and hit, on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

namespace {

// Screens out elements scaled to nothing, which could not be seen to be pressed and whose size
// drag divides by.
bool hasArea(const Rect& r) {
    const Vec2 s = r.scaledSize();
    return std::abs(s.x) > 1e-3f && std::abs(s.y) > 1e-3f;
}

bool isTarget(const Object& o) {
    if (auto* img = o.get<Image>(); img && img->enabled() && img->raycastTarget) return true;
    // A button that is not interactable is still a target, so it stops the press and its click can
    // call onRefused. A slider that is not interactable is a mere gauge and lets the press
    // through.
    if (auto* b = o.get<Button>(); b && b->enabled()) return true;
    if (auto* s = o.get<Slider>(); s && s->enabled() && s->interactable) return true;
    if (auto* s = o.get<Scrollbar>(); s && s->enabled()) return true;
    if (auto* f = o.get<InputField>(); f && f->enabled()) return true;
    if (auto* h = o.get<HoldButton>(); h && h->enabled()) return true;
    return false;
}

void release(Ref<HoldButton>& hold) {
    // The reference is emptied afterwards, so releasing the same press twice calls the button
    // once.
    if (HoldButton* h = hold.get()) h->release();
    hold = nullptr;
}

Object* topmostIn(Object& o, Vec2 p) {
    if (!o.activeInHierarchy()) return nullptr;
    if (const Leaving* l = o.get<Leaving>(); l && l->enabled()) return nullptr;
    const auto& kids = o.children();
    // Later children are painted over earlier ones, and children over their parent, hence the
    // reverse order and the parent last. Children are tried even when the point is outside the
    // parent's rectangle.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Object* hit = topmostIn(**it, p)) return hit;
    const Rect* r = o.get<Rect>();
    if (r && hasArea(*r) && r->contains(p) && isTarget(o)) return &o;
    return nullptr;
}

}  // namespace

bool leaving(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (const Leaving* l = at->get<Leaving>(); l && l->enabled()) return true;
    }
    return false;
}

Hit hitTest(World& world, Vec2 p) {
    Hit hit;
    auto canvases = canvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend() && !hit.element; ++it) hit.element = topmostIn((*it)->object(), p);
    // The event goes to the nearest control on the element or above it.
    for (Object* o = hit.element; o; o = o->parent()) {
        // The first control going up wins: a press on an icon inside a button reports the icon as
        // the element and the button as the control. An element with no control above it is still
        // reported, so it keeps the press from becoming a free pointer.
        if (auto* b = o->get<Button>(); b && b->enabled()) { hit.button = b; break; }
        if (auto* s = o->get<Slider>(); s && s->enabled() && s->interactable) { hit.slider = s; break; }
        if (auto* s = o->get<Scrollbar>(); s && s->enabled()) { hit.scrollbar = s; break; }
        if (auto* f = o->get<InputField>(); f && f->enabled()) { hit.inputField = f; break; }
        if (auto* h = o->get<HoldButton>(); h && h->enabled()) { hit.hold = h; break; }
        // Tested after the controls, so one on the canvas object itself still counts, while
        // nothing above the canvas does.
        if (o->get<Canvas>()) break;
    }
    return hit;
}

void UiEvents::update(float) {
    // Handlers may queue more (or change scene); take this frame's batch.
    std::deque<Event> batch;
    batch.swap(queue_);
    for (const Event& e : batch) handle(e);
}

void UiEvents::sceneUnloading() {
    // Held buttons are let go before the presses are dropped; otherwise they would get no release,
    // as the later Up finds no press.
    for (Press& p : presses_) release(p.hold);
    presses_.clear();
    freePointer_ = -1;
    highlighted_ = nullptr;
    focused_ = nullptr;
}

void UiEvents::focusField(InputField* field) {
    // Refocusing the same field leaves its flag alone, and null just takes the focus away.
    if (InputField* old = focused_.get(); old && old != field) old->focused = false;
    focused_ = field;
    if (field) field->focused = true;
}

bool UiEvents::typing() const {
    const InputField* f = focused_.get();
    return f && f->isActiveAndEnabled() && f->interactable;
}

void UiEvents::handle(const Event& e) {
    World& w = World::current();
    switch (e.kind) {
        case Kind::Down: {
            const Hit hit = hitTest(w, e.point);
            // A press anywhere but on an interactable field ends typing.
            focusField(hit.inputField && hit.inputField->interactable ? hit.inputField : nullptr);
            Press p;
            p.pointer = e.pointer;
            p.button = hit.button;
            p.slider = hit.slider;
            if (hit.scrollbar && hit.scrollbar->interactable) p.scrollbar = hit.scrollbar;
            // Only the first such pointer is taken; a second finger on empty space does not
            // disturb it.
            if (!hit.element && freePointer_ < 0) {
                freePointer_ = e.pointer;
                freeStart_ = freeNow_ = e.point;
            }
            if (hit.hold && hit.hold->interactable) {
                p.hold = hit.hold;
                hit.hold->press();
            }
            if (p.button || p.slider || p.scrollbar || p.hold) {
                // A pointer can go down again with no Up in between. Its old hold is released
                // before the entry is replaced, so one pointer has one press at most.
                for (Press& q : presses_)
                    if (q.pointer == e.pointer) release(q.hold);
                std::erase_if(presses_, [&](const Press& q) { return q.pointer == e.pointer; });
                presses_.push_back(p);
                // Applied at once, so a slider or scroll bar jumps to the pressed point without
                // waiting for a move.
                drag(presses_.back(), e.point);
            }
            break;
        }
        case Kind::LookDown:
            if (freePointer_ < 0) {
                freePointer_ = kLookPointer;
                freeStart_ = freeNow_ = e.point;
            }
            break;
        case Kind::LookUp:
            if (freePointer_ == kLookPointer) freePointer_ = -1;
            break;
        case Kind::Move:
            // The look pointer has no moves of its own; it follows those of pointer 0.
            if (e.pointer == freePointer_ || (e.pointer == 0 && freePointer_ == kLookPointer)) freeNow_ = e.point;
            for (Press& p : presses_) {
                if (p.pointer != e.pointer) continue;
                // A finger that slides off a pedal lets it go.
                if (p.hold && hitTest(w, e.point).hold != p.hold.get()) release(p.hold);
                drag(p, e.point);
            }
            break;
        case Kind::Up: {
            if (e.pointer == freePointer_) freePointer_ = -1;
            auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& q) { return q.pointer == e.pointer; });
            if (it == presses_.end()) break;
            // Copied and erased before the click, since a handler may change the scene and so
            // clear the presses.
            Press p = *it;
            presses_.erase(it);
            release(p.hold);
            // A click is a press and release on the same button.
            if (Button* b = p.button.get(); b && hitTest(w, e.point).button == b) b->click();
            break;
        }
        case Kind::Text:
            if (InputField* f = focused_.get(); f && f->isActiveAndEnabled() && f->interactable) f->type(e.text);
            break;
        case Kind::Backspace:
            if (InputField* f = focused_.get(); f && f->isActiveAndEnabled() && f->interactable) f->backspace();
            break;
        case Kind::Navigate: moveHighlight(e.direction); break;
        case Kind::SubmitField:
            // Without a handler, or when the field cannot take typing, Enter falls through and
            // acts as a plain Submit.
            if (InputField* f = focused_.get(); f && f->onSubmit && typing()) {
                f->onSubmit();
                break;
            }
            [[fallthrough]];
        case Kind::Submit: {
            Button* b = highlighted_.get();
            const auto candidates = focusCandidates();
            // The highlighted button may have been hidden, locked or covered by a panel since it
            // was chosen, so it must still be a candidate. If not, this Submit only picks a new
            // highlight and clicks nothing.
            if (b && std::find(candidates.begin(), candidates.end(), b) != candidates.end()) {
                b->click();
            } else {
                moveHighlight({0.f, 0.f});
            }
            break;
        }
    }
}

void UiEvents::drag(Press& p, Vec2 point) {
    if (Slider* s = p.slider.get()) {
        const Rect* r = s->get<Rect>();
        if (!r || !hasArea(*r)) return;
        // For a slider 200 wide starting at x 100, a point at 150 gives 0.25, which is 2.5 on a
        // range of 0 to 10. Points past the ends give the end values.
        const float t = std::clamp((point.x - r->worldMin().x) / r->scaledSize().x, 0.f, 1.f);
        s->setValue(s->minValue + t * (s->maxValue - s->minValue));
    }
    if (Scrollbar* s = p.scrollbar.get()) {
        const Rect* r = s->get<Rect>();
        if (!r || !hasArea(*r)) return;
        const int axis = s->vertical ? 1 : 0;
        const float len = r->scaledSize()[axis], handle = len * std::clamp(s->size, 0.f, 1.f);
        // A handle that fills the bar has no room to travel, and the division below would be by
        // zero.
        if (len - handle <= 1e-3f) return;
        // Centres the handle on the pointer: on a 200 pixel bar with a handle of 40, a point 100
        // along gives (100 - 20) / 160 = 0.5.
        s->setValue((point[axis] - r->worldMin()[axis] - handle * 0.5f) / (len - handle));
    }
}

std::vector<Button*> UiEvents::focusCandidates() const {
    World& w = World::current();
    auto canvases = canvasesInDrawOrder(w);
    std::vector<Button*> buttons;
    auto collect = [&buttons](const Object& root) {
        for (Button* b : root.getAllInChildren<Button>()) {
            const Rect* r = b->get<Rect>();
            if (b->isActiveAndEnabled() && b->interactable && r && hasArea(*r) && !leaving(b->object())) buttons.push_back(b);
        }
    };
    // An open panel keeps the highlight: the topmost canvas's last (topmost drawn) scope.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        auto scopes = (*it)->object().getAllInChildren<FocusScope>();
        std::erase_if(scopes, [](const FocusScope* f) { return leaving(f->object()); });
        if (scopes.empty()) continue;
        collect(scopes.back()->object());
        // Returns even when the panel has no usable button, so the highlight does not slip to what
        // lies beneath it.
        return buttons;
    }
    // In a level nothing else takes it: the keys that drive must not press the HUD.
    for (Canvas* c : canvases) {
        // One such canvas is enough to empty the list for all of them, and moveHighlight then
        // clears the highlight.
        if (c->get<FocusOnlyInPanels>()) return buttons;
    }
    // Otherwise the buttons of the topmost canvas that has any.
    for (auto it = canvases.rbegin(); it != canvases.rend() && buttons.empty(); ++it) collect((*it)->object());
    return buttons;
}

void UiEvents::moveHighlight(Vec2 dir) {
    const std::vector<Button*> buttons = focusCandidates();
    if (buttons.empty()) {
        highlighted_ = nullptr;
        return;
    }
    auto centre = [](Button* b) { const Rect* r = b->get<Rect>(); return (r->worldMin() + r->worldMax()) * 0.5f; };
    Button* current = highlighted_.get();
    // A zero direction, as Submit sends, keeps a highlight that is still valid and picks one only
    // when there is none. It also must not reach normalize below.
    if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end() || glm::length(dir) < 1e-3f) {
        if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
            // Start at the top-left button.
            highlighted_ = *std::min_element(buttons.begin(), buttons.end(), [&](Button* a, Button* b) {
                const Vec2 ca = centre(a), cb = centre(b);
                // Centres within 1 pixel in height count as one row and are compared left to
                // right.
                return std::abs(ca.y - cb.y) > 1.f ? ca.y > cb.y : ca.x < cb.x;
            });
        }
        return;
    }
    const Vec2 from = centre(current), d = glm::normalize(dir);
    // A button beside the current one (their edges overlap across the move)
    // comes before any off to the side, however near: Right from a row goes
    // to that row's next button, not to a tab above it.
    const Rect* cur = current->get<Rect>();
    auto beside = [&](const Rect& r) {
        const bool horizontal = std::abs(d.x) > std::abs(d.y);
        // A sideways move compares vertical extents, an up or down move horizontal ones; edges
        // that merely touch do not overlap.
        return horizontal ? r.worldMin().y < cur->worldMax().y && r.worldMax().y > cur->worldMin().y
                          : r.worldMin().x < cur->worldMax().x && r.worldMax().x > cur->worldMin().x;
    };
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == current) continue;
        const Vec2 v = centre(b) - from;
        const float along = glm::dot(v, d);
        // Leaves out buttons behind the current one or level with it.
        if (along <= 1.f) continue;
        const float across = std::abs(v.x * d.y - v.y * d.x);
        // Distance off the line counts double, and the 1e6 outweighs any distance on a canvas.
        // Going right, an overlapping button 300 away scores 300, while one 100 right and 80 up
        // without overlap scores 260 plus 1e6.
        const float score = along + 2.f * across + (beside(*b->get<Rect>()) ? 0.f : 1e6f);
        if (score < bestScore) bestScore = score, best = b;
    }
    // With nothing in that direction the highlight stays put; it does not wrap round.
    if (best) highlighted_ = best;
}

}  // namespace engine::ui
