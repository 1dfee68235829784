/*
 * Makes the basic screen elements (root canvases, images, texts, buttons) and the road backdrop
 * with its bus. The elements inside a canvas share one helper that gives a child its offset and
 * size. The bus picture is costly enough to be painted once and kept for the process:
 * paintBusOnRoadAhead can start it early, and busOnRoad collects that result or paints it on the
 * spot. The early call is optional, but helps only before the first drawn bus.
 */
#include "scenes/screen_builder.h"

#include "scenes/bus_picture.h"

#include <future>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "game/sound/audio_clips_source.h"

namespace scenes::ui {
namespace {
engine::Object& element(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = parent.createChild(name);
    o.setLocalPosition({offset.x, offset.y, 0.f});
    auto& rect = o.add<engine::Rect>();
    rect.size = size;
    return o;
}
// Painted at one and a half times its canvas size: pixel for pixel at 1920x1080.
constexpr engine::Vec2 kBusSize{420.f, 168.f};

// 420 by 168 becomes a picture of 630 by 252 pixels.
engine::SpriteRef paintBus() { return busPicture(static_cast<int>(kBusSize.x * 1.5f), static_cast<int>(kBusSize.y * 1.5f)); }

// Holds the early picture between the two functions. It stays invalid until painting has been
// started, which is how busOnRoad tells the cases apart.
std::future<engine::SpriteRef>& busAhead() {
    static std::future<engine::SpriteRef> picture;
    return picture;
}
}  // namespace

engine::Object& canvas(engine::World& world, const std::string& name, int sortOrder) {
    engine::Object& root = world.create(name);
    // Children are placed from this centre, so {0, 0} is the middle of the screen.
    root.setPosition({engine::kCanvasWidth / 2.f, engine::kCanvasHeight / 2.f, 0.f});
    root.add<engine::Canvas>().sortOrder = sortOrder;
    root.add<engine::Rect>().size = {engine::kCanvasWidth, engine::kCanvasHeight};
    return root;
}

engine::Image& image(engine::Object& parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size,
                     engine::Color color, const std::string& icon) {
    auto& img = element(parent, name, offset, size).add<engine::Image>();
    img.color = color;
    if (!icon.empty()) img.sprite = engine::makeSprite(icon);
    // Pictures do not take pointer hits, so one lying over a button does not block it. The
    // button's own Image is added separately and keeps its default.
    img.raycastTarget = false;
    return img;
}

engine::Text& text(engine::Object& parent, const std::string& name, const std::string& value, engine::Vec2 offset,
                   engine::Vec2 size, int fontSize, engine::Color color, bool bold) {
    auto& t = element(parent, name, offset, size).add<engine::Text>();
    t.text = value;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

engine::Button& button(engine::Object& parent, const std::string& name, const std::string& label,
                       engine::Vec2 offset, engine::Vec2 size, std::function<void()> onClick) {
    engine::Object& o = element(parent, name, offset, size);
    o.add<engine::Image>().color = kButton;
    auto& b = o.add<engine::Button>();
    // The listener owns the handler. It is called without a check, so callers must pass a real
    // function: an empty std::function throws when called.
    b.addListener([fn = std::move(onClick)] {
        game::playButtonClick();
        fn();
    });
    text(o, "Label", label, {0.f, 0.f}, size, 32, engine::colors::white, true);
    return b;
}

void backdrop(engine::Object& root) {
    const float w = engine::kCanvasWidth, h = engine::kCanvasHeight;
    image(root, "Background", {0.f, 0.f}, {w, h}, kNight);
    image(root, "Road", {0.f, -h / 2.f + 90.f}, {w, 180.f}, kRoad);
    engine::Object& marks = root.createChild("LaneMarks");
    marks.setLocalPosition({0.f, -h / 2.f + 90.f, 0.f});
    for (int i = 0; i < 8; ++i) {
        // Eight marks 160 apart, centred from -560 to 560 on a canvas 1280 wide; each is 90 long,
        // leaving gaps of 70.
        image(marks, "Mark" + std::to_string(i), {-w / 2.f + 80.f + 160.f * float(i), 0.f}, {90.f, 10.f}, kLaneMark);
    }
}

engine::Image& busOnRoad(engine::Object& canvas) {
    // Spans -284 to -116 in height, so its lower part overlaps the road, whose top edge is at
    // -180.
    engine::Image& bus = image(canvas, "Bus", {0.f, -200.f}, kBusSize, engine::colors::white);
    if (!canvas.world().drawn()) {
        // Nothing is drawn (a headless run): the picture is named and sized, never painted.
        static const engine::SpriteRef unpainted = [] {
            engine::SpriteRef s = engine::makeSprite("BusPicture");
            s->width = static_cast<int>(kBusSize.x * 1.5f);
            s->height = static_cast<int>(kBusSize.y * 1.5f);
            return s;
        }();
        bus.sprite = unpainted;
        return bus;
    }
    // Painted once a run: the splash and every loading screen share it.
    static const engine::SpriteRef picture = busAhead().valid() ? busAhead().get() : paintBus();
    // get() empties the future, so it may run just once; the static keeps the result for later
    // calls. If painting is still under way, the first call waits for it.
    bus.sprite = picture;
    return bus;
}

// With the deferred policy nothing runs here: the painting happens inside get(), on the thread
// that calls busOnRoad.
void paintBusOnRoadAhead() {
#ifdef __EMSCRIPTEN__
    constexpr auto policy = std::launch::deferred;  // one thread in the browser
#else
    constexpr auto policy = std::launch::async;
#endif
    static bool started = false;  // the picture lasts the process: painted once
    // exchange returns the old flag while setting it, so later calls start nothing and leave the
    // future alone.
    if (!std::exchange(started, true)) busAhead() = std::async(policy, paintBus);
}

}  // namespace scenes::ui
