/*
 * Makes the building blocks the menu scenes share: placed elements, labels, buttons, pop-up
 * shells, plain sprites and the cash pill. Boxes and texts made here go through element(), which
 * creates the child, places it and gives it a size; pictures and canvases come from the shared
 * screen builder. Objects belong to their parent or world, and callers receive references or raw
 * pointers for wiring.
 */
#include "scenes/menus/menu_widgets.h"
#include "scenes/screen_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "game/core/popup.h"

namespace scenes::menus {

namespace {
// The offset is relative to the parent, so moving or scaling the parent carries the element along.
engine::Object& element(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = parent.createChild(name);
    o.setLocalPosition({offset.x, offset.y, 0.f});
    o.add<engine::Rect>().size = size;
    return o;
}

// Clamps before rounding, so a value outside 0 to 1 cannot wrap around in the byte: 0.5 becomes
// 128 and 1.2 becomes 255.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

engine::Object& canvasRoot(engine::World& world, const std::string& name, int sortOrder) {
    return ui::canvas(world, name, sortOrder);
}

engine::Object& group(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size) {
    return element(parent, name, offset, size);
}

engine::Image& image(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size,
                     engine::Color color, const std::string& icon) {
    return ui::image(parent, name, offset, size, color, icon);
}

engine::Text& label(engine::Object& parent, const std::string& name, const std::string& text, engine::Vec2 offset,
                    engine::Vec2 size, int fontSize, engine::Color color, bool bold, engine::TextAlign align) {
    auto& t = element(parent, name, offset, size).add<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.align = align;
    return t;
}

engine::Button& button(engine::Object& parent, const std::string& name, const ButtonLook& look, engine::Vec2 offset,
                       engine::Vec2 size, std::function<void()> onClick) {
    engine::Object& o = element(parent, name, offset, size);
    o.add<engine::Image>().color = look.color;
    auto& b = o.add<engine::Button>();
    b.addListener(std::move(onClick));
    // Leaves 8 above and below the icon, up to a side of 48. A button 60 high gets an icon of 44;
    // one with an icon must be higher than 16.
    const float iconSide = std::min(size.y - 16.f, 48.f);
    if (!look.icon.empty()) {
        // An icon alone is centred; beside text it sits 10 from the left edge. On a 240 by 60
        // button its centre is at -88.
        const float x = look.text.empty() ? 0.f : -size.x / 2.f + 10.f + iconSide / 2.f;
        image(o, "Icon", {x, 0.f}, {iconSide, iconSide}, palette::kText, look.icon);
    }
    if (!look.text.empty()) {
        // Room taken by the icon. On the same 240 by 60 button this is 54, so the label moves 27
        // to the right and is 174 wide, clear of the icon.
        const float left = look.icon.empty() ? 0.f : iconSide + 10.f;
        label(o, "Label", look.text, {left / 2.f, 0.f}, {size.x - left - 12.f, size.y - 8.f}, look.fontSize,
              palette::kText, true);
    }
    return b;
}

// Returns the pop-up hidden and with its frame at scale zero; showing it takes activation and
// scaling. frameIndex is the number of plates before the frame, contentIndex the number of
// children before the content, and twoStage lets the content grow separately.
Popup popup(engine::World& world, const std::string& name, const std::string& title, engine::Vec2 size,
            int frameIndex, int contentIndex, bool twoStage) {
    Popup p;
    engine::Object& panel = canvasRoot(world, name, 10);
    // The shade takes the clicks meant for the menu behind.
    auto& shade = panel.add<engine::Image>();
    shade.color = palette::kShade;
    for (int i = 0; i < frameIndex; ++i) {
        // Decorations before the frame: a soft glow and a ribbon behind it.
        image(panel, "Decoration" + std::to_string(i), {0.f, 0.f}, size + engine::Vec2{24.f + 12.f * float(i)},
              engine::Color::rgb(255, 196, 36, 40 + 30 * i));
    }
    engine::Object& frame = element(panel, "Frame", {0.f, 0.f}, size);
    // Opaque: the menu behind must not show through, only the shade dims it.
    engine::Color face = palette::kPanel;
    face.a = 1.f;
    frame.add<engine::Image>().color = face;
    frame.setLocalScale(0.f);
    // A lambda because the header is made at one of two moments, before the content or after it,
    // depending on contentIndex.
    auto header = [&] {
        engine::Object& h = element(frame, "Header", {0.f, size.y / 2.f - 34.f}, {size.x, 68.f});
        h.add<engine::Image>().color = palette::kPanelEdge;
        label(h, "Title", title, {0.f, 0.f}, {size.x - 140.f, 60.f}, 34, palette::kNight, true);
    };
    for (int i = 0; i < contentIndex; ++i) {
        if (i == 0) {
            header();
        } else {
            group(frame, "Spacer" + std::to_string(i), {0.f, 0.f});
        }
    }
    // Fills what the 68 high header leaves. A frame of 420 gives a content height of 352, shifted
    // down by 34 so that it starts right below the header.
    engine::Object& content = element(frame, "Content", {0.f, -34.f}, {size.x, size.y - 68.f});
    if (twoStage) content.setLocalScale(0.f);
    if (contentIndex == 0) header();
    // What the animations move, named here rather than found by position.
    auto& parts = panel.add<game::popup::Parts>();
    parts.frame = frame;
    // Stays unset for a single-stage pop-up, whose content is already at full scale.
    if (twoStage) parts.content = content;
    panel.setActive(false);
    p.panel = &panel;
    p.frame = &frame;
    p.content = &content;
    return p;
}

engine::SpriteRef solidSprite(const std::string& name, engine::Color color) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = 4;
    s->height = 4;
    s->pixels.reserve(4 * 4 * 4);
    // Writes 16 pixels of four bytes each, in the order red, green, blue, alpha.
    for (int i = 0; i < 16; ++i) {
        s->pixels.push_back(channel(color.r));
        s->pixels.push_back(channel(color.g));
        s->pixels.push_back(channel(color.b));
        s->pixels.push_back(channel(color.a));
    }
    return s;
}

// The figure is written once; the caller updates it through the returned amount.
CashDisplay cashDisplay(engine::Object& parent, engine::Vec2 offset, int cash) {
    CashDisplay d;
    engine::Object& o = element(parent, "Cashbtn", offset, {220.f, 56.f});
    d.pill = &o.add<engine::Image>();
    d.pill->color = palette::kBar;
    d.pill->raycastTarget = false;
    image(o, "Icon", {-82.f, 0.f}, {44.f, 44.f}, palette::kYellow, "cash");
    d.amount = &label(o, "Cash", std::to_string(cash), {24.f, 0.f}, {150.f, 48.f}, 30, palette::kYellow, true,
                      engine::TextAlign::Left);
    return d;
}

}  // namespace scenes::menus
