/*
 * Builds the cross-promotion card as a tree of UI objects and decides which campaign links may be
 * opened. The builder records the parts in a CrossPromoParts on the canvas; filling in the picture
 * and title, attaching the button listeners and revealing the close button are left to the caller.
 */
#include "game/ads/cross_promo_card.h"

#include <algorithm>
#include <cctype>

#include "engine/core/wired.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace game {

using namespace engine;

namespace {

Object& element(Object& parent, const std::string& name, Vec2 size, Vec3 at) {
    Object& o = parent.createChild(name);
    o.add<Rect>().size = size;
    o.setLocalPosition(at);
    return o;
}

Object& button(Object& parent, const std::string& name, const std::string& label, Vec2 size, Vec3 at, Color color) {
    Object& b = element(parent, name, size, at);
    b.add<Image>().color = color;
    b.add<Button>();
    // The label is a child of the button's own size, as the button object already carries the
    // Image.
    auto& t = element(b, "Text", size, {0, 0, 0}).add<Text>();
    t.text = label;
    t.bold = true;
    return b;
}

}  // namespace

Object& buildCrossPromoCard(World& world) {
    Object& canvas = world.create("CrossPromoCanvas");
    canvas.add<Rect>().size = {kCanvasWidth, kCanvasHeight};
    // Children are placed relative to this point, so the panel at {0, 0, 0} sits in the middle of
    // the canvas.
    canvas.setPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0.f});
    canvas.add<Canvas>().sortOrder = 500;  // over every screen, under the ad networks' own ads
    // A dimmed backdrop behind the panel that swallows clicks.
    canvas.add<Image>().color = Color{0.f, 0.f, 0.f, 0.6f};

    Object& panel = element(canvas, "Panel", {760.f, 600.f}, {0, 0, 0});
    panel.add<Image>().color = Color::rgb(245, 245, 250);

    // The panel's children are created in the order the header promises; a new part belongs after
    // the title.
    Object& picture = element(panel, "Picture", {700.f, 394.f}, {0.f, 60.f, 0.f});
    picture.add<Image>().sprite = makeSprite("cross_promo_placeholder");

    // Centred near the panel's top right corner: 350 + 32 = 382 against the half width of 380, so
    // it overhangs by 2 units.
    Object& close = button(panel, "Close", "X", {64.f, 64.f}, {350.f, 270.f, 0.f}, Color::rgb(200, 60, 60));
    close.setActive(false);
    Object& download = button(panel, "Download", engine::lang::N_("DOWNLOAD"), {320.f, 80.f}, {0.f, -240.f, 0.f}, Color::rgb(40, 170, 80));

    auto& title = element(panel, "Title", {700.f, 60.f}, {0.f, -170.f, 0.f}).add<Text>();
    title.color = colors::black;
    title.fontSize = 34;
    title.bold = true;

    auto& parts = canvas.add<CrossPromoParts>();
    parts.Picture = picture;
    parts.Close = close;
    parts.Download = download;
    parts.Title = title;
    checkWired("CrossPromoCanvas", {{"Picture", bool(parts.Picture)},
                                    {"Close", bool(parts.Close)},
                                    {"Download", bool(parts.Download)},
                                    {"Title", bool(parts.Title)}});
    return canvas;
}

bool isOpenableLink(const std::string& link) {
    // Covers the whole link, before any parsing. Taking unsigned char matters: as negative chars,
    // UTF-8 bytes would count as below 0x20 and be refused.
    if (std::any_of(link.begin(), link.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) return false;
    const auto colon = link.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = link.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string rest = link.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.rfind("//", 0) == 0;
    if (scheme == "market") return rest.size() > 2;
    // A list of allowed schemes: a new one is refused until it gets its own case above.
    return false;
}

}  // namespace game
