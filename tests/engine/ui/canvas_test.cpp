// Canvas fitting, hit testing and the UI event queue, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_events.h"

using namespace engine;

// The scale is the smaller of the window's width over 1280 and height over 720, and the space left
// over is split evenly into two bars. For 640 x 480 that is 0.5; the canvas then takes 360 of the
// 480 rows, leaving 60 above and 60 below.
TEST(CanvasFit, ScalesUniformlyAndCentres) {
    struct Case {
        const char* label;
        Vec2 window;
        float scale;
        Vec2 offset;
    } cases[] = {
        {"design size", {1280, 720}, 1.f, {0, 0}},
        {"double", {2560, 1440}, 2.f, {0, 0}},
        {"wider: bars left and right", {1920, 720}, 1.f, {320, 0}},
        {"taller: bars top and bottom", {1280, 1024}, 1.f, {0, 152}},
        {"small", {640, 480}, 0.5f, {0, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto fit = ui::fitCanvas(c.window.x, c.window.y);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(fit.offset.y, c.offset.y);
        // The window's centre is the canvas centre; its top-left corner maps back through the bars.
        const Vec2 centre = ui::windowToCanvas(fit, c.window.y, c.window * 0.5f);
        EXPECT_NEAR(centre.x, 640.f, 1e-3f);
        EXPECT_NEAR(centre.y, 360.f, 1e-3f);
        const Vec2 corner = ui::windowToCanvas(fit, c.window.y, {0, 0});
        EXPECT_NEAR(corner.x, -c.offset.x / c.scale, 1e-3f);
        // Window y runs down and canvas y runs up, so the window's top edge lies above the
        // canvas's 720. In the small case it is 720 + 60 / 0.5 = 840.
        EXPECT_NEAR(corner.y, 720.f + c.offset.y / c.scale, 1e-3f);
    }
}

namespace {

// A world with one canvas and helpers to fill it. Hit tests answer at once, but pointer events
// wait in a queue until the world's frame, which is why click ends by running one.
struct UiFixture : ::testing::Test {
    World world;
    Object* canvas = nullptr;

    void SetUp() override {
        canvas = &world.create("Canvas");
        canvas->add<Canvas>();
    }
    // The position is the centre of the element, measured from its parent; without a parent given
    // it hangs from the fixture's canvas.
    Object& element(const char* name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object& o = world.create(name, parent ? parent : canvas);
        o.setLocalPosition({pos, 0});
        o.add<Rect>().size = size;
        o.add<Image>();
        return o;
    }
    // The listener keeps a reference to the counter, so the counter must live as long as clicks
    // can still arrive.
    Button& button(Object& o, int& clicks) {
        auto& b = o.add<Button>();
        b.addListener([&clicks] { ++clicks; });
        return b;
    }
    void click(Vec2 p) {
        auto& ev = world.system<ui::UiEvents>();
        ev.pointerDown(p);
        ev.pointerUp(p);
        world.frame(1.f / 60.f);
    }
};

}  // namespace

// Back covers x 200 to 600 and Front x 400 to 500, so (450, 300) lies on both and (300, 300) on
// Back alone. Of two overlapping siblings the one made later is on top.
TEST_F(UiFixture, TopmostActiveElementWithAreaIsHit) {
    int backClicks = 0, frontClicks = 0;
    Object& back = element("Back", {400, 300}, {400, 300});
    button(back, backClicks);
    Object& front = element("Front", {450, 300}, {100, 100});
    button(front, frontClicks);

    EXPECT_EQ(ui::hitTest(world, {450, 300}).element, &front);
    EXPECT_EQ(ui::hitTest(world, {300, 300}).element, &back);
    EXPECT_FALSE(ui::hitTest(world, {1000, 600}));

    struct Case {
        const char* label;
        std::function<void()> change;
        Object* expected;
    } cases[] = {
        {"inactive front", [&] { front.setActive(false); }, &back},
        {"front scaled to zero", [&] { front.setLocalScale(0.f); }, &back},
        {"whole canvas scaled to zero", [&] { canvas->setLocalScale(0.f); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.change();
        EXPECT_EQ(ui::hitTest(world, {450, 300}).element, c.expected);
        // All three changes are undone whichever case ran, so each case starts from the same
        // scene.
        front.setActive(true);
        front.setLocalScale(1.f);
        canvas->setLocalScale(1.f);
    }

    click({450, 300});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

// A locked button still takes the hit, so the press does not fall through to the button behind it;
// it is reported through onRefused instead.
TEST_F(UiFixture, NotInteractableButtonStopsTheClickAndDoesNothing) {
    int backClicks = 0, frontClicks = 0;
    button(element("Back", {400, 300}, {400, 300}), backClicks);
    Object& front = element("Front", {450, 300}, {100, 100});
    button(front, frontClicks).interactable = false;

    int refusals = 0;
    Button::onRefused = [&refusals](Button&) { ++refusals; };

    EXPECT_EQ(ui::hitTest(world, {450, 300}).button, front.get<Button>());
    click({450, 300});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(refusals, 1) << "a press on a locked button is refused out loud";
    click({300, 300});
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(refusals, 1);
    // The handler is shared by all buttons and refers to a local of this test, so it must be
    // cleared before the test returns.
    Button::onRefused = nullptr;
}

// The frame's scale applies to the child's offset and its size alike. At 0.5 the child's centre is
// (640 + 50, 360 + 25) and its half size shrinks from 40 x 20 to 20 x 10.
TEST_F(UiFixture, PanelGrowingFromZeroCarriesItsContent) {
    Object& frame = element("Frame", {640, 360}, {400, 300});
    Object& child = element("Child", {100, 50}, {80, 40}, &frame);
    frame.setLocalScale(0.5f);
    EXPECT_FLOAT_EQ(child.get<Rect>()->worldMin().x, 640 + 50 - 20);
    EXPECT_FLOAT_EQ(child.get<Rect>()->worldMax().y, 360 + 25 + 10);
    EXPECT_EQ(ui::hitTest(world, {690, 385}).element, &child);
    frame.setLocalScale(1.f);
    EXPECT_EQ(ui::hitTest(world, {690, 385}).element, &frame);  // the child moved out to (740, 410)
    EXPECT_EQ(ui::hitTest(world, {740, 410}).element, &child);
}

TEST_F(UiFixture, HigherCanvasWins) {
    Object& low = element("Low", {640, 360}, {200, 200});
    Object& top = world.create("Popup");
    top.add<Canvas>().sortOrder = 5;
    Object& high = element("High", {640, 360}, {50, 50}, &top);
    EXPECT_EQ(ui::hitTest(world, {640, 360}).element, &high);
    // High spans only x 615 to 665, so 700 misses it and the hit goes on to the canvas below.
    EXPECT_EQ(ui::hitTest(world, {700, 360}).element, &low);
}

TEST_F(UiFixture, ClicksRunInsideTheFrame) {
    int clicks = 0;
    button(element("B", {100, 100}, {50, 50}), clicks);
    auto& ev = world.system<ui::UiEvents>();
    ev.pointerDown({100, 100});
    ev.pointerUp({100, 100});
    EXPECT_EQ(clicks, 0) << "queued until the world's frame";
    world.frame(1.f / 60.f);
    EXPECT_EQ(clicks, 1);
    // Released away from the button: no click.
    ev.pointerDown({100, 100});
    ev.pointerUp({400, 400});
    world.frame(1.f / 60.f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, InputFieldTypesWithLimitAndBackspace) {
    Object& o = element("Name", {640, 360}, {300, 60});
    auto& field = o.add<InputField>();
    field.characterLimit = 5;
    auto& ev = world.system<ui::UiEvents>();
    ev.typed("ignored");  // not focused yet
    click({640, 360});
    EXPECT_TRUE(field.focused);
    ev.typed("Zoë");
    // The limit counts characters, not bytes: Z, o, ë, B and u fill the five places, s and 1 are
    // dropped, and the backspace then takes the u. Counted in UTF-8 bytes, where ë takes two, the
    // field would be full at B and end as Zoë.
    ev.typed("Bus1");
    ev.backspace();
    world.frame(1.f / 60.f);
    EXPECT_EQ(field.text, "ZoëB");
    click({10, 10});  // elsewhere: focus leaves
    EXPECT_FALSE(field.focused);
}

TEST_F(UiFixture, KeyboardMovesTheHighlightAmongInteractableButtons) {
    int a = 0, b = 0, c = 0;
    Object& left = element("Left", {400, 360}, {100, 60});
    button(left, a);
    Object& middle = element("Middle", {640, 360}, {100, 60});
    button(middle, b).interactable = false;
    Object& right = element("Right", {880, 360}, {100, 60});
    button(right, c);
    auto& ev = world.system<ui::UiEvents>();
    ev.navigate({1, 0});
    world.frame(1.f / 60.f);
    EXPECT_EQ(ev.highlighted(), left.get<Button>()) << "the first step lands on the top-left button";
    // Both events are handled in the same frame and in order, so the submit presses the button
    // that the step has just reached, not the one highlighted before it.
    ev.navigate({1, 0});
    ev.submit();
    world.frame(1.f / 60.f);
    EXPECT_EQ(ev.highlighted(), right.get<Button>()) << "skips the button that is not interactable";
    EXPECT_EQ(c, 1);
    EXPECT_EQ(a + b, 0);
}

TEST(Icons, EveryNameHasAPicture) {
    for (auto name : kIconNames) {
        SCOPED_TRACE(std::string(name));
        const SpriteRef s = iconPicture(name);
        ASSERT_EQ(s->width, kIconSize);
        EXPECT_TRUE(icon(name)->pixels.empty()) << "drawn by name; the pixels come when it is first shown";
        int covered = 0;
        // Each pixel takes four bytes and the loop reads the last of them, its alpha. A pixel
        // counts as covered when it is more than half opaque, and the bounds below ask for more
        // than a twentieth and less than nine tenths of the picture.
        for (size_t i = 3; i < s->pixels.size(); i += 4) covered += s->pixels[i] > 128;
        const int total = kIconSize * kIconSize;
        EXPECT_GT(covered, total / 20) << "nearly empty";
        EXPECT_LT(covered, total * 9 / 10) << "a filled square";
    }
    EXPECT_EQ(icon("engine_on"), icon("engine_on")) << "shared";
    EXPECT_EQ(iconPicture("engine_on"), iconPicture("engine_on")) << "generated once and shared";
}

// The on-screen pedals and steering buttons: held while a pointer (the mouse
// or a finger) stays pressed on them, let go when it lifts or slides off.
TEST_F(UiFixture, HoldButtonsAreHeldWhileAPointerPressesThem) {
    auto& pedal = element("Accelerator", {1180, 130}, {110, 220}).add<HoldButton>();
    auto& brake = element("Brake", {1030, 110}, {120, 170}).add<HoldButton>();
    auto& ev = world.system<ui::UiEvents>();
    const auto step = [&] { world.frame(1.f / 60.f); };

    ev.pointerDown({1180, 130});
    step();
    EXPECT_TRUE(pedal.held());
    step();
    EXPECT_TRUE(pedal.held()) << "held across frames";
    ev.pointerUp({1180, 130});
    step();
    EXPECT_FALSE(pedal.held());

    // Two fingers, one on each pedal; the second slides off the brake.
    ev.pointerDown({1180, 130}, 1);
    // The last argument tells the pointers apart, so each finger holds its own button and moving
    // finger 2 leaves the pedal held by finger 1.
    ev.pointerDown({1030, 110}, 2);
    step();
    EXPECT_TRUE(pedal.held());
    EXPECT_TRUE(brake.held());
    // This point lies on neither button: the brake reaches only to x 1090 on the right and starts
    // at 970.
    ev.pointerMove({640, 360}, 2);
    step();
    EXPECT_TRUE(pedal.held());
    EXPECT_FALSE(brake.held());
    ev.pointerUp({640, 360}, 2);
    ev.pointerUp({1180, 130}, 1);
    step();
    EXPECT_FALSE(pedal.held());

    // A locked control is not held.
    pedal.interactable = false;
    ev.pointerDown({1180, 130});
    step();
    EXPECT_FALSE(pedal.held());
}

// The canvases are listed without a walk each frame: after every kind of
// change the draw order is still what a walk of the hierarchy gives.
TEST(CanvasOrder, TheKeptListFollowsEveryChange) {
    World world;
    Object& group = world.create("Group");
    auto& a = group.createChild("A").add<Canvas>();
    a.sortOrder = 2;
    auto& b = world.create("B").add<Canvas>();
    Object* c = nullptr;
    // The expected order, worked out afresh at each call from the hierarchy itself.
    auto walked = [&] {
        std::vector<Canvas*> out;
        for (Canvas* k : world.findComponents<Canvas>())
            if (k->isActiveAndEnabled()) out.push_back(k);
        // The sort has to be stable: canvases with equal sort orders keep the order in which the
        // walk met them, and the kept list must match that too.
        std::stable_sort(out.begin(), out.end(), [](Canvas* x, Canvas* y) { return x->sortOrder < y->sortOrder; });
        return out;
    };
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"as built", [] {}},
        {"a group switched off", [&] { group.setActive(false); }},
        {"the group on again", [&] { group.setActive(true); }},
        {"a canvas switched off", [&] { b.setEnabled(false); }},
        {"an object made", [&] { c = &world.create("C"); c->add<Canvas>().sortOrder = 1; }},
        {"the switched-off canvas on again", [&] { b.setEnabled(true); }},
        {"a sort order changed", [&] { b.sortOrder = 3; }},
        {"an object destroyed", [&] { c->destroy(); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        // The lists are compared only after a frame has run on the change.
        world.frame(1.f / 60.f);
        EXPECT_EQ(ui::canvasesInDrawOrder(world), walked());
    }
}
