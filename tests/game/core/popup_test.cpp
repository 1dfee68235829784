// A pop-up on its way out: a click during its close lands on the menu behind
// it, once, and the closing panel's own buttons take neither click nor highlight.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_events.h"
#include "game/core/popup.h"

using namespace engine;

namespace {

// A menu button and a panel button share the centre of the screen, so the counter that goes up
// tells which of them took a click. The button listeners refer to the counters inside this object,
// so it must stay where it was built.
struct Menu {
    World world;
    int menuClicks = 0, panelClicks = 0;
    Object* panel = nullptr;

    Menu() {
        Object& canvas = world.create("Menu");
        canvas.add<Canvas>();
        button(canvas, "Play", menuClicks);
        // The panel: a full-screen shade that swallows clicks, a frame, and
        // a button of its own right over the menu's.
        panel = &world.create("Panel", &canvas);
        // At 640, 360 with a size of 1280 by 720 the panel covers the whole picture, the menu
        // button included.
        panel->setLocalPosition({640, 360, 0});
        panel->add<Rect>().size = {1280, 720};
        panel->add<Image>();
        panel->add<ui::FocusScope>();
        Object& frame = world.create("Frame", panel);
        frame.add<Rect>().size = {600, 400};
        auto& parts = panel->add<game::popup::Parts>();
        parts.frame = frame;
        Object& own = button(frame, "Close", panelClicks);
        // button() places its object at 640, 360 from its parent, which suits the canvas. Inside
        // the centred frame that would be far off the middle, so it is set back to zero.
        own.setLocalPosition({0, 0, 0});
    }
    Object& button(Object& parent, const char* name, int& clicks) {
        Object& o = world.create(name, &parent);
        o.setLocalPosition({640, 360, 0});
        o.add<Rect>().size = {200, 80};
        o.add<Image>();
        o.add<Button>().addListener([&clicks] { ++clicks; });
        return o;
    }
    // Press and release fall on the same point with no frame between them; the frame afterwards
    // lets the effects of the click run.
    void clickCentre() {
        auto& ui = world.system<ui::UiEvents>();
        ui.pointerDown({640, 360});
        ui.pointerUp({640, 360});
        world.frame(1.f / 60.f);
    }
    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) world.frame(1.f / 60.f);
    }
};

}  // namespace

TEST(Popup, AClickDuringTheCloseReachesTheMenuBehindOnce) {
    Menu m;
    game::popup::open(*m.panel);
    m.frames(1.f);
    m.clickCentre();
    EXPECT_EQ(m.panelClicks, 1) << "an open panel takes the click";
    EXPECT_EQ(m.menuClicks, 0);

    game::popup::close(*m.panel);
    // Long enough for the close to be under way, short enough that the panel is still active, as
    // the next check confirms.
    m.frames(0.1f);
    ASSERT_TRUE(m.panel->activeSelf()) << "still shrinking";
    m.clickCentre();
    EXPECT_EQ(m.menuClicks, 1);
    EXPECT_EQ(m.panelClicks, 1);
    EXPECT_EQ(m.world.system<ui::UiEvents>().highlighted(), nullptr);

    // By now the close is over, and the inactive panel must let clicks through just as the closing
    // one did.
    m.frames(2.f);
    EXPECT_FALSE(m.panel->activeSelf());
    m.clickCentre();
    EXPECT_EQ(m.menuClicks, 2);

    // Opened again, the panel takes its clicks as before.
    game::popup::open(*m.panel);
    m.frames(1.f);
    m.clickCentre();
    EXPECT_EQ(m.panelClicks, 2);
    EXPECT_EQ(m.menuClicks, 2);
}

TEST(Popup, TheKeyboardHighlightLeavesAClosingPanelForTheMenu) {
    Menu m;
    game::popup::open(*m.panel);
    m.frames(1.f);
    game::popup::close(*m.panel);
    m.frames(0.1f);
    InputRouter& in = input(m.world);
    // The key is injected and routed between the start and the end of one poll, and the frame
    // after it lets the interface answer.
    in.beginPoll();
    in.injectKey(keyFromName("Down"), true);
    in.routeInjected(kClickPictureSize);
    in.endPoll();
    m.world.frame(1.f / 60.f);
    const Button* lit = m.world.system<ui::UiEvents>().highlighted();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->object().name(), "Play");
}
