/*
 * Drives a bus through a bare world in fixed frames of 0.02 s and checks where it goes: first by
 * the on-screen controls, then by a plugged-in input function, then by keyboard actions. Each test
 * changes an input, runs frames and only then reads the vehicle, since a press shows in the bus's
 * motion over the frames that follow. The loop counts are therefore times: 100 frames are 2 s.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scrollbar.h"
#include "scenes/gameplay/driving_controls.h"
#include "engine/ui/hold_button.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"

using namespace engine;
using scenes::buildDrivingControls;
using scenes::DrivingControls;

TEST(DrivingControls, PedalsLeverAndEngineSwitchDriveTheBus) {
    World world;
    Object& canvas = world.create("Canvas");
    canvas.add<Canvas>();
    Object& bus = world.create("bus");
    auto& vehicle = bus.add<VehicleController>();
    DrivingControls ui = buildDrivingControls(canvas, vehicle);
    ASSERT_TRUE(ui.accelerator && ui.gearLever && ui.engineSwitch && ui.input);

    ui.accelerator->press();
    for (int i = 0; i < 100; ++i) world.frame(0.02f);
    EXPECT_GT(bus.position().z, 1.f);
    ui.accelerator->release();
    ui.brake->press();
    for (int i = 0; i < 200; ++i) world.frame(0.02f);
    EXPECT_LT(vehicle.speed(), 0.01f);
    ui.brake->release();

    // The lever from 0.5 is reverse.
    ui.gearLever->setValue(0.5f);
    ui.accelerator->press();
    // Taken after the bus has braked, so the check below measures only the way driven in reverse.
    const float z = bus.position().z;
    for (int i = 0; i < 100; ++i) world.frame(0.02f);
    EXPECT_EQ(vehicle.gear(), Gear::Reverse);
    EXPECT_LT(bus.position().z, z - 1.f);

    ui.engineSwitch->click();
    world.frame(0.02f);
    EXPECT_FALSE(vehicle.engineRunning());
}

TEST(DrivingControls, APluggedSourceReplacesTheKeyboard) {
    World world;
    Object& bus = world.create("bus");
    auto& vehicle = bus.add<VehicleController>();
    auto& input = bus.add<PlayerVehicleInput>();
    // The function sets throttle and steer itself, so the bus has to move with no key held; 150
    // frames give it 3 s.
    input.source = [](VehicleControl& c) {
        c.throttle = 1.f;
        c.steer = -1.f;
    };
    for (int i = 0; i < 150; ++i) world.frame(0.02f);
    EXPECT_LT(bus.position().x, -1.f);  // full left: toward -x
    EXPECT_GT(vehicle.speed(), 5.f);
}

TEST(DrivingControls, TheSteerKeysTurnTheWheelAtAHandsPace) {
    // Full lock in 0.4 s of holding, back to straight 0.3 s after letting go:
    // a tap is a small correction, a hold a full turn.
    struct Case {
        const char* label;
        float hold, release;  // seconds of the right key held, then let go
        float wheel;          // where the wheel points then (-1..1)
    };
    const Case cases[] = {
        {"a tap", 0.1f, 0.f, 0.25f},
        {"half a hold", 0.2f, 0.f, 0.5f},
        {"a full hold", 0.4f, 0.f, 1.f},
        {"held on", 1.f, 0.f, 1.f},
        {"let go, on the way back", 0.4f, 0.12f, 0.6f},
        {"let go long enough", 0.4f, 0.3f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each case starts with the wheel straight, so no turn carries over from
        // the case before.
        World world;
        Object& bus = world.create("bus");
        auto& vehicle = bus.add<VehicleController>();
        bus.add<PlayerVehicleInput>();
        Input& in = input(world).state();
        in.setHeld(Action::SteerRight, InputSource::Keyboard, true);
        // The added half rounds to the nearest frame: 0.12 s gives 6.5, cut to 6 frames. Without
        // it a product just under a whole number would lose a frame.
        for (int i = 0; i < int(c.hold * 50.f + 0.5f); ++i) world.frame(0.02f);
        in.setHeld(Action::SteerRight, InputSource::Keyboard, false);
        for (int i = 0; i < int(c.release * 50.f + 0.5f); ++i) world.frame(0.02f);
        // For 0.4 s held and 0.12 s let go, 1 - 0.12 / 0.3 leaves 0.6. One frame of holding turns
        // the wheel by 0.05, so the margin of 0.03 still shows a frame too many.
        EXPECT_NEAR(vehicle.control.steer, c.wheel, 0.03f);
    }
}
