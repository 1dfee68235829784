// Keys, pad and pointer through the one input path, in a level (the HUD canvas
// takes focus only inside an open panel) and in a menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_routing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/rect.h"

using namespace engine;

namespace {

// One input of a scripted run. Only the field that belongs to its kind is read; the others keep
// their defaults.
struct Step {
    enum Kind { Key, Pad, Click } kind;
    std::string key;          // Key: an SDL key name
    Action pad = Action::Up;  // Pad: a button's action
    Vec2 at{0.f};             // Click: picture pixels, top left
};
Step key(const char* name) { return {Step::Key, name}; }
Step pad(Action a) { return {Step::Pad, {}, a}; }
// Action::Up merely fills the pad slot, which a Click step does not read.
Step click(float x, float y) { return {Step::Click, {}, Action::Up, {x, y}}; }

// A canvas with a Pause button, and a panel with Resume above Restart, each button counting its
// own clicks. The listeners hold references to the counters inside this object, so a Scene has to
// stay where it was built.
struct Scene {
    World world;
    int pause = 0, resume = 0, restart = 0;

    Scene(bool level, bool panelOpen) {
        Object& canvas = world.create("HUD");
        canvas.add<Canvas>();
        // The one difference between a level and a menu here: with it, keys and pad find nothing
        // to focus on the canvas outside an open panel.
        if (level) canvas.add<ui::FocusOnlyInPanels>();
        button(canvas, "Pause", {52, 668}, pause);
        Object& panel = world.create("PausePanel", &canvas);
        panel.add<ui::FocusScope>();
        button(panel, "Resume", {640, 400}, resume);
        button(panel, "Restart", {640, 320}, restart);
        // Closed only after its buttons exist, so both variants have the same objects and differ
        // in this flag alone.
        panel.setActive(panelOpen);
    }
    // Positions count y from the bottom, clicks from the top. The two add up to 720 in these
    // tests: click(52, 52) hits Pause at (52, 668), and click(640, 400) hits Restart at (640,
    // 320), not Resume at (640, 400).
    void button(Object& parent, const char* name, Vec2 at, int& clicks) {
        Object& o = world.create(name, &parent);
        o.setLocalPosition({at, 0});
        o.add<Rect>().size = {200, 60};
        o.add<Image>();
        // The captured reference names the caller's counter, not the parameter, so it stays good
        // after this function returns, for as long as the counter lives.
        o.add<Button>().addListener([&clicks] { ++clicks; });
    }
    // One poll per step, each followed by a frame, as the main loop runs them.
    void run(const std::vector<Step>& steps) {
        InputRouter& in = input(world);
        for (const Step& s : steps) {
            // Device changes go between beginPoll and endPoll, and the frame comes after, when the
            // receivers hear the finished poll. Injected keys and clicks wait for routeInjected;
            // the pad sets its action directly.
            in.beginPoll();
            if (s.kind == Step::Key) in.injectKey(keyFromName(s.key), true);
            if (s.kind == Step::Pad) in.state().setHeld(s.pad, InputSource::Gamepad, true);
            if (s.kind == Step::Click) in.injectClick(s.at);
            in.routeInjected(kClickPictureSize);
            in.endPoll();
            world.frame(1.f / 60.f);
            // Let go before the next step, so a repeated key is a new press.
            if (s.kind == Step::Key) in.injectKey(keyFromName(s.key), false);
            if (s.kind == Step::Pad) in.state().setHeld(s.pad, InputSource::Gamepad, false);
        }
    }
};

}  // namespace

// With nothing highlighted, the first Down or Return only shows the highlight, on the first
// button. So Down, Return presses Resume; Down, Down, Space presses Restart; and Return needs a
// second Return to press. In a level with the panel closed the same keys press nothing, while a
// click works in each setting.
TEST(InputRouting, KeysAndPadMoveTheFocusOnlyInsideAnOpenPanelAndThePointerAlwaysClicks) {
    struct Case {
        const char* label;
        bool level, panelOpen;
        std::vector<Step> steps;
        int pause, resume, restart;
    } cases[] = {
        {"level: Up and Space drive, press nothing", true, false, {key("Up"), key("Space")}, 0, 0, 0},
        {"level: arrows and Return press nothing", true, false, {key("Down"), key("Left"), key("Return")}, 0, 0, 0},
        {"level, panel open: Down, Return press its first button", true, true, {key("Down"), key("Return")}, 0, 1, 0},
        {"level, panel open: Down twice, Space press the second", true, true, {key("Down"), key("Down"), key("Space")}, 0, 0, 1},
        {"level: pad D-pad and A press nothing", true, false, {pad(Action::Up), pad(Action::Confirm)}, 0, 0, 0},
        {"level, panel open: pad Down, A press its first button", true, true, {pad(Action::Down), pad(Action::Confirm)}, 0, 1, 0},
        {"level: a click on the pause button presses it", true, false, {click(52, 52)}, 1, 0, 0},
        {"level, panel open: a click on its button presses it", true, true, {click(640, 400)}, 0, 0, 1},
        {"menu: Down, Return press the top-left button", false, false, {key("Down"), key("Return")}, 1, 0, 0},
        {"level, panel open: a first Return shows the highlight, a second presses", true, true,
         {key("Return"), key("Return")}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new scene for each case, so the click counts start from zero and no highlight is left
        // over.
        Scene scene(c.level, c.panelOpen);
        scene.run(c.steps);
        EXPECT_EQ(scene.pause, c.pause);
        EXPECT_EQ(scene.resume, c.resume);
        EXPECT_EQ(scene.restart, c.restart);
    }
}

// Polls are checked straight on the input state, without running a frame, since no receiver is
// involved.
TEST(InputRouting, DrivingKeysFollowTheBindingsAndAKeyBoundElsewhereIsRefused) {
    World world;
    InputRouter& in = input(world);
    KeyBindings& bindings = in.bindings();
    // A copy, compared after the three refused binds to show that none of them left a change
    // behind.
    const KeyBindings saved = bindings;
    auto poll = [&in](const char* name, bool down) {
        in.beginPoll();
        in.injectKey(keyFromName(name), down);
        in.routeInjected(kClickPictureSize);
        in.endPoll();
    };
    // W and Up both throttle: letting go of one leaves it held.
    poll("W", true);
    poll("Up", true);
    // Up is still down at this point, so the throttle must stay held until that key goes too.
    poll("W", false);
    EXPECT_TRUE(in.state().held(Action::Throttle));
    poll("Up", false);
    EXPECT_FALSE(in.state().held(Action::Throttle));

    // A value the bind below must overwrite, so finding Throttle in it proves that the conflict
    // reported its owner.
    Action taken = Action::Count;
    EXPECT_EQ(bindings.bind(Action::Horn, 0, keyFromName("W"), &taken), KeyBindings::Result::Conflict);
    EXPECT_EQ(taken, Action::Throttle);
    // The last argument can be left out when the caller does not need to know who holds the key.
    EXPECT_EQ(bindings.bind(Action::Horn, 0, keyFromName("Escape")), KeyBindings::Result::Reserved);
    EXPECT_EQ(bindings.bind(Action::Confirm, 0, keyFromName("J")), KeyBindings::Result::NotRemappable);
    EXPECT_EQ(bindings, saved) << "a refused binding changes nothing";
    // J replaces the key in Horn's first slot, which was H. An assert, because the polls below
    // mean nothing if the bind failed.
    ASSERT_EQ(bindings.bind(Action::Horn, 0, keyFromName("J")), KeyBindings::Result::Bound);
    poll("J", true);
    EXPECT_TRUE(in.state().pressed(Action::Horn));
    // J must be up before H is tried, or Horn would still be held through J and the check on H
    // would fail for the wrong reason.
    poll("J", false);
    poll("H", true);
    EXPECT_FALSE(in.state().held(Action::Horn)) << "the old key is free again";
    poll("H", false);
    EXPECT_EQ(keyName(keyFromName("Space")), "Space");
}

// Goes from a highlighted button to a focused field and back. While the field has the keyboard,
// Space and Enter must reach it and not the button; once the field is inactive the button gets
// Enter again.
TEST(InputRouting, AFocusedTextFieldTypesSpaceAndSubmitsOnEnter) {
    // A name box over a panel whose one button is already highlighted: Space
    // and Enter would press it anywhere else.
    World world;
    Object& canvas = world.create("Menu");
    canvas.add<Canvas>();
    Object& panel = world.create("NamePanel", &canvas);
    panel.add<ui::FocusScope>();
    int saves = 0, clicks = 0;
    Object& field = world.create("Name", &panel);
    field.setLocalPosition({640, 400, 0});
    field.add<Rect>().size = {400, 60};
    auto& box = field.add<InputField>();
    box.onSubmit = [&saves] { ++saves; };
    Object& save = world.create("Save", &panel);
    save.setLocalPosition({640, 300, 0});
    save.add<Rect>().size = {200, 60};
    save.add<Image>();
    save.add<Button>().addListener([&clicks] { ++clicks; });

    InputRouter& in = input(world);
    auto& ui = world.system<ui::UiEvents>();
    // One key press with the text it gives, if any. SDL reports text apart from the key, so
    // typed() is called separately, after the key is routed and inside the same poll. Strokes that
    // give no character pass null.
    auto keyStroke = [&](const char* name, const char* text) {
        in.beginPoll();
        in.injectKey(keyFromName(name), true);
        in.routeInjected(kClickPictureSize);
        if (text) ui.typed(text);
        in.endPoll();
        world.frame(1.f / 60.f);
        // Let go after the frame, so the next stroke of the same key counts as a new press.
        in.injectKey(keyFromName(name), false);
    };
    keyStroke("Down", nullptr);  // the highlight on the button, nothing typed yet
    // Without a highlighted button the checks for zero clicks below would pass whatever Space and
    // Enter did.
    ASSERT_NE(ui.highlighted(), nullptr);
    // Queued until the next stroke's routeInjected, which runs before that stroke's text arrives,
    // so "A" already lands in the field. From the top y is 320, which is the field's 400 from the
    // bottom.
    in.injectClick({640, 320});  // a tap on the field gives it the keyboard
    keyStroke("A", "A");
    keyStroke("Space", " ");
    keyStroke("B", "B");
    EXPECT_EQ(box.text, "A B");
    EXPECT_EQ(clicks, 0) << "Space typed a space and pressed nothing";
    EXPECT_EQ(saves, 0);
    keyStroke("Return", nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(clicks, 0);

    // Once the box is gone, Enter and Space press the highlighted button again.
    field.setActive(false);
    // The highlight has outlasted the typing: one Return now presses Save, and the submit count
    // stays at 1.
    keyStroke("Return", nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(clicks, 1);
}
