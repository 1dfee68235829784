#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/vehicle/cab_gauges.h"
#include "engine/vehicle/vehicle_controller.h"

using namespace engine;

// The cab's wheel turns the way the bus steers, as far as the steer goes,
// and the speedometer's needle sweeps from lower left through the top.
TEST(CabGauges, TheWheelFollowsTheSteerAndTheNeedleTheSpeed) {
    struct Case {
        const char* label;
        float steer, kmh;
        float wheelTopX;     // where the rim's top point goes, sideways (right +)
        float needleTipX, needleTipZ;  // the needle's tip on the dial (up the face is +z)
    };
    const float r45 = std::sqrt(0.5f);
    const Case cases[] = {
        {"at rest, straight", 0.f, 0.f, 0.f, -r45, -r45},
        {"a third right: a quarter turn", 1.f / 3.f, 0.f, 1.f, -r45, -r45},
        {"a third left", -1.f / 3.f, 0.f, -1.f, -r45, -r45},
        {"full right: three quarters of a turn", 1.f, 0.f, -1.f, -r45, -r45},
        {"50 km/h", 0.f, 50.f, 0.f, 0.f, 1.f},
        {"100 km/h", 0.f, 100.f, 0.f, r45, -r45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Object& bus = world.create("bus");
        auto& vehicle = bus.add<VehicleController>();
        world.frame(0.02f);
        Object& cab = world.create("cab", &bus);
        Object& column = world.create("column", &cab);
        column.setLocalEulerAngles({-40.f, 0.f, 0.f});  // tipped back toward the driver
        Object& wheel = world.create("wheel", &column);
        Object& dial = world.create("dial", &cab);
        Object& needle = world.create("needle", &dial);
        auto& gauges = cab.add<CabGauges>();
        gauges.vehicle = vehicle;
        gauges.wheel = wheel;
        gauges.needle = needle;
        gauges.wheelLock = 270.f;
        vehicle.body()->setVelocity({0.f, c.kmh / 3.6f});
        vehicle.control.steer = c.steer;
        world.frame(0.02f);
        // The rim's top in the column's frame, the needle's tip in the dial's.
        const Vec3 top = wheel.localRotation() * kForward;
        const Vec3 tip = needle.localRotation() * kForward;
        EXPECT_NEAR(top.x, c.wheelTopX, 0.02f);
        EXPECT_NEAR(tip.x, c.needleTipX, 0.02f);
        EXPECT_NEAR(tip.z, c.needleTipZ, 0.02f);
    }
}
