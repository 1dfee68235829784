// Actions from several devices: edges once per poll, axes from keys or sticks.
#include <gtest/gtest.h>

#include "engine/input/input.h"

using engine::Action;
using engine::Axis;
using engine::Input;
using engine::InputSource;

// An action is held while at least one source holds it. Its edges show as soon as setHeld changes
// that combined state, and beginFrame clears them.
TEST(Input, PressedOncePerPollAndHeldAcrossDevices) {
    Input in;
    in.beginFrame();
    in.setHeld(Action::Confirm, InputSource::Keyboard, true);
    EXPECT_TRUE(in.pressed(Action::Confirm));
    in.beginFrame();
    EXPECT_FALSE(in.pressed(Action::Confirm));
    EXPECT_TRUE(in.held(Action::Confirm));
    // The pad presses too, then the key lets go: still held, no new edge.
    in.setHeld(Action::Confirm, InputSource::Gamepad, true);
    // The pad already holds Confirm, so letting the key go changes nothing in the combined state
    // and gives no release.
    in.setHeld(Action::Confirm, InputSource::Keyboard, false);
    EXPECT_FALSE(in.pressed(Action::Confirm));
    EXPECT_FALSE(in.released(Action::Confirm));
    // The last source lets go, and only now does the release edge appear.
    in.setHeld(Action::Confirm, InputSource::Gamepad, false);
    EXPECT_TRUE(in.released(Action::Confirm));
    EXPECT_FALSE(in.held(Action::Confirm));
}

// A key gives the full value and wins over the analog input; without one the stick or trigger
// passes through. Left and right together make 0, which counts as no key, so a stick at 0.5 steers
// 0.5. The throttle key gives 1 even with the trigger at 0.3.
TEST(Input, AxesFromKeysOrAnalog) {
    struct Case {
        const char* label;
        bool left, right, throttleKey;
        float stick, trigger;
        float steer, throttle;
    } cases[] = {
        {"nothing", false, false, false, 0.f, 0.f, 0.f, 0.f},
        {"right key", false, true, false, 0.f, 0.f, 1.f, 0.f},
        {"both keys cancel: the stick steers", true, true, false, 0.5f, 0.f, 0.5f, 0.f},
        {"stick and trigger", false, false, false, -0.4f, 0.7f, -0.4f, 0.7f},
        {"key beats a light trigger", false, false, true, 0.f, 0.3f, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new Input each time, so keys held in one case do not steer the next.
        Input in;
        in.setHeld(Action::SteerLeft, InputSource::Keyboard, c.left);
        in.setHeld(Action::SteerRight, InputSource::Keyboard, c.right);
        in.setHeld(Action::Throttle, InputSource::Keyboard, c.throttleKey);
        in.setAnalog(Axis::Steer, c.stick);
        in.setAnalog(Axis::Throttle, c.trigger);
        EXPECT_FLOAT_EQ(in.axis(Axis::Steer), c.steer);
        EXPECT_FLOAT_EQ(in.axis(Axis::Throttle), c.throttle);
    }
}
