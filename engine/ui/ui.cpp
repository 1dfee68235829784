/*
 * Derives UI rectangles from the tree's position and scale, and carries out clicks, typing and
 * fill animation. Corners are worked out afresh on each call, so a moved or scaled parent needs no
 * refresh step. Typing and deleting go by UTF-8 character, not by byte.
 */
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"

namespace engine {

Vec2 Rect::scaledSize() const {
    const Vec3 s = object().lossyScale();
    return {size.x * s.x, size.y * s.y};
}

Vec2 Rect::worldMin() const {
    const Vec3 p = object().position();
    const Vec2 s = scaledSize();
    return {p.x - pivot.x * s.x, p.y - pivot.y * s.y};
}

Vec2 Rect::worldMax() const {
    const Vec2 lo = worldMin();
    const Vec2 s = scaledSize();
    return lo + s;
}

bool Rect::contains(const Vec2& p) const {
    const Vec2 lo = worldMin(), hi = worldMax();
    // A negative scale swaps the corners, so each axis is ordered first; a point on the edge
    // counts as inside.
    return p.x >= std::min(lo.x, hi.x) && p.x <= std::max(lo.x, hi.x) && p.y >= std::min(lo.y, hi.y) &&
           p.y <= std::max(lo.y, hi.y);
}

void Button::click() {
    if (!isActiveAndEnabled()) return;
    if (!interactable) {
        if (onRefused) onRefused(*this);
        return;
    }
    invokeHandlers();
}

void Button::invokeHandlers() {
    // Copy: a handler may change the listeners or change the scene.
    auto handlers = listeners_;
    for (auto& fn : handlers) fn();
}

namespace {
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void InputField::type(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length: 0xC3 starts with bits 110, so two bytes are copied
        // together.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        // Checked before each character: with a limit of 5 and 4 held, typing "ab" adds only the
        // a.
        if (characterLimit > 0 && utf8Length(text) >= static_cast<size_t>(characterLimit)) return;
        text.append(utf8, i, len);
        i += len;
    }
}

void InputField::backspace() {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

namespace tween {
Tween& fill(Image& image, float to, float seconds) {
    Image* img = &image;
    return value(image.lifeToken(), image.fillAmount, to, seconds, [img](float v) { img->fillAmount = v; });
}
}  // namespace tween

}  // namespace engine
