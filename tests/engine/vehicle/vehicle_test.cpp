/*
 * Drives a bus through whole world frames of 0.02 s and checks how it speeds up, brakes, coasts,
 * steers, shifts, climbs kerbs and reports crashes. Each scenario builds a fresh Drive, sets the
 * vehicle's limits and controls, steps the world, then reads the result from the controller, the
 * body or the bus's position. Where a test gives the body a starting velocity, at least one frame
 * has run before. Velocities go in as metres a second while speed() reads km/h, hence the factors
 * of 3.6.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/raised_surface.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_sensors.h"

using namespace engine;

namespace {

// Members are built in the order they stand: the bus needs the world, and the vehicle needs the
// bus. Both references point at things the world made, so they are good only as long as this Drive
// lives.
struct Drive {
    World world;
    Object& bus = world.create("bus");
    VehicleController& vehicle = bus.add<VehicleController>();
    int crashes = 0;

    Drive() {
        bus.setTag("Player");
        // The callback holds this Drive's address, so the Drive must stay where it was built.
        vehicle.onCrash = [this] { ++crashes; };
    }
    void seconds(float s) {
        // Part of a frame is dropped: 0.1 s is 5 frames, 0.05 s would be 2.
        for (int i = 0; i < int(s * 50.f); ++i) world.frame(0.02f);
    }
    // Runs at 50 km/h straight ahead, then brakes fully; returns the distance to a stop.
    float brakingDistance(float torque) {
        vehicle.setBrakeTorque(torque);
        world.frame(0.02f);
        vehicle.body()->setVelocity({0.f, 50.f / 3.6f});
        // Measured after the settling frame, so only the way covered from 50 km/h on counts.
        const float z0 = bus.position().z;
        vehicle.control.brake = 1.f;
        seconds(20.f);
        // The run has a fixed length, so this makes sure the distance returned really ends in a
        // stop.
        EXPECT_LT(vehicle.speed(), 0.01f);
        return bus.position().z - z0;
    }
};

}  // namespace

TEST(Vehicle, LevelsOffAtItsMaximumSpeed) {
    Drive d;
    d.vehicle.setMaxSpeed(45.f);
    d.vehicle.control.throttle = 1.f;
    float top = 0.f;
    for (int i = 0; i < 60 * 50; ++i) {
        d.world.frame(0.02f);
        // The highest speed of any frame is kept, so an overshoot that settles again before the
        // end still fails.
        top = std::max(top, d.vehicle.speed());
    }
    EXPECT_NEAR(d.vehicle.speed(), 45.f, 0.5f);
    EXPECT_LE(top, 45.05f);
    EXPECT_GT(d.bus.position().z, 500.f);  // it really drove forward
}

TEST(Vehicle, BrakingDistanceShrinksAsTorqueGrows) {
    std::vector<float> distances;
    for (float torque : {250.f, 500.f, 1000.f, 2000.f}) {
        Drive d;
        distances.push_back(d.brakingDistance(torque));
    }
    // Doubling the torque must save more than a quarter of the way: if 500 stops in 35 m, 1000 has
    // to stop in under 26.25 m.
    for (size_t i = 1; i < distances.size(); ++i) EXPECT_LT(distances[i], distances[i - 1] * 0.75f);
    EXPECT_NEAR(distances[1], 35.f, 3.f);  // torque 500 from 50 km/h
}

TEST(Vehicle, OffTheThrottleABusCoastsFrom40ToRestInAboutFifteenToTwentySeconds) {
    // No control is touched, so the bus slows by itself. The two looks, at 14 s and 21 s, bracket
    // the moment it comes to rest.
    Drive d;
    d.world.frame(0.02f);
    d.vehicle.body()->setVelocity({0.f, 40.f / 3.6f});
    d.seconds(14.f);
    EXPECT_GT(d.vehicle.speed(), 0.5f);  // still rolling: it has weight
    d.seconds(7.f);
    EXPECT_LT(d.vehicle.speed(), 0.05f);  // engine braking and rolling resistance brought it to rest
}

TEST(Vehicle, TheBrakeBuildsUpOverAMoment) {
    Drive d;
    d.vehicle.control.brake = 1.f;
    d.seconds(0.1f);
    const float early = d.vehicle.appliedBrake();
    d.seconds(0.3f);
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 0.5f);
    // 0.4 s after the pedal went down the brake must have arrived at full, not just be creeping
    // toward it.
    EXPECT_FLOAT_EQ(d.vehicle.appliedBrake(), 1.f);
    EXPECT_TRUE(d.vehicle.brakeLightsOn());
    d.vehicle.control.brake = 0.f;
    d.seconds(0.2f);
    EXPECT_FALSE(d.vehicle.brakeLightsOn());
}

TEST(Vehicle, AKerbIsABumpAndADragNotAWall) {
    struct Case {
        const char* label;
        float kmh;  // speed at the kerb, full throttle all along
    };
    for (Case c : {Case{"at speed", 30.f}, Case{"from a standstill", 0.f}}) {
        SCOPED_TRACE(c.label);
        Drive d;
        Object& chassis = d.bus.createChild("chassis");
        d.vehicle.chassis = chassis;
        Object& pavement = d.world.create("pavement");
        pavement.setPosition({0.f, 0.f, 210.f});
        auto& slab = pavement.add<RaisedSurface>();
        // The slab is centred at z = 210 and 400 m long, so its near edge lies at 210 - 200 = 10.
        slab.size = {40.f, 400.f};  // kerb at z = 10
        d.vehicle.setMaxSpeed(c.kmh > 0.f ? c.kmh : 20.f);
        d.bus.setPosition({0.f, 0.f, c.kmh > 0.f ? -40.f : 10.f - 3.5f});  // nose wheels 0.5 m short of the kerb
        d.world.frame(0.02f);
        d.vehicle.body()->setVelocity({0.f, c.kmh / 3.6f});
        d.vehicle.control.throttle = 1.f;
        float before = 0.f, slowest = 1e9f;
        for (int i = 0; i < 15 * 50; ++i) {
            d.world.frame(0.02f);
            // The bus's position is its middle, so the front axle is half a wheelbase ahead of it.
            const float frontAxle = d.bus.position().z + d.vehicle.settings.wheelbase * 0.5f;
            // Overwritten each frame until the axle is 0.5 m from the kerb, which leaves the last
            // speed before the bump; the slowest is then taken over the first 2 m past the edge.
            if (frontAxle < 9.5f) before = d.vehicle.speed();
            if (frontAxle > 10.f && frontAxle < 12.f) slowest = std::min(slowest, d.vehicle.speed());
        }
        // From a standstill the speed before the kerb is no measure of a loss, so that case only
        // has to climb.
        if (c.kmh > 0.f) {
            EXPECT_LT(slowest, before * 0.7f);  // the bump took speed off
        }
        // It climbed: all four wheels on the slab, the body lifted with them.
        EXPECT_GT(d.bus.position().z, 20.f);
        EXPECT_NEAR(d.vehicle.rideHeight(), slab.height, 1e-4f);
        EXPECT_NEAR(chassis.localPosition().y, slab.height, 1e-4f);
    }
}

// The world keeps its slabs in one list: one laid while the bus stands is
// under its wheels at the next look, one switched off or destroyed is not.
TEST(Vehicle, SlabsLaidSwitchedOffOrDestroyedMidSceneAreFeltAsTheyAre) {
    Drive d;
    d.seconds(1.f);
    ASSERT_NEAR(d.vehicle.rideHeight(), 0.f, 1e-4f);
    Object& island = d.world.create("island");
    // Switched off before the slab is added, so the slab starts out on an inactive object.
    island.setActive(false);
    auto& slab = island.add<RaisedSurface>();
    slab.size = {20.f, 20.f};
    slab.height = 0.2f;
    d.seconds(3.f);
    EXPECT_NEAR(d.vehicle.rideHeight(), 0.f, 1e-4f) << "a slab on a switched-off object is not under the wheels";
    island.setActive(true);
    d.seconds(3.f);
    EXPECT_NEAR(d.vehicle.rideHeight(), 0.2f, 1e-4f) << "laid under the standing bus";
    island.setActive(false);
    // Dropping off the slab is given only half a second, against 3 s for each rise.
    d.seconds(0.5f);
    EXPECT_NEAR(d.vehicle.rideHeight(), 0.f, 1e-4f) << "switched off";
    island.setActive(true);
    d.seconds(3.f);
    ASSERT_NEAR(d.vehicle.rideHeight(), 0.2f, 1e-4f) << "on again";
    island.destroy();
    d.seconds(3.f);
    EXPECT_NEAR(d.vehicle.rideHeight(), 0.f, 1e-4f) << "destroyed";
}

TEST(Vehicle, LeverChoosesDriveOrReverse) {
    struct Case {
        float lever;
        bool reverse;
    };
    // 0.49 and 0.5 pin the switch point: exactly half already means reverse.
    for (Case c : {Case{0.f, false}, Case{0.49f, false}, Case{0.5f, true}, Case{1.f, true}}) {
        SCOPED_TRACE(c.lever);
        Drive d;
        d.vehicle.control.gearLever = c.lever;
        d.vehicle.control.throttle = 1.f;
        d.seconds(3.f);
        EXPECT_EQ(d.vehicle.gear() == Gear::Reverse, c.reverse);
        EXPECT_GT(d.vehicle.speed(), 5.f);  // read-out is never negative
        // The read-out is positive both ways, so the sign of z is what proves the direction.
        EXPECT_EQ(d.bus.position().z < 0.f, c.reverse);
    }
}

TEST(Vehicle, EngineOffOnlyCoastsDown) {
    Drive d;
    EXPECT_TRUE(d.vehicle.engineRunning());
    d.vehicle.setEngineRunning(false);
    // The throttle stays down for the rest of the test, so any drive from a stopped engine would
    // show up in both speed checks.
    d.vehicle.control.throttle = 1.f;
    d.seconds(2.f);
    EXPECT_LT(d.vehicle.speed(), 0.01f);
    d.vehicle.body()->setVelocity({0.f, 5.f});
    d.seconds(20.f);
    // 5 m/s is 18 km/h, so the bus must have dropped below 12.6 km/h.
    EXPECT_LT(d.vehicle.speed(), 5.f * 3.6f * 0.7f);  // rolling resistance slows it
    d.vehicle.control.toggleEngine = true;
    d.seconds(0.1f);
    EXPECT_TRUE(d.vehicle.engineRunning());
}

TEST(Vehicle, SteeringRightTurnsTowardPlusX) {
    Drive d;
    d.vehicle.control.throttle = 1.f;
    d.vehicle.control.steer = 1.f;
    d.seconds(3.f);
    EXPECT_GT(d.bus.position().x, 1.f);
    // Yaw 0 heads along +z and grows toward +x, so a right turn makes it positive.
    EXPECT_GT(d.bus.eulerAngles().y, 10.f);
}

TEST(Vehicle, CrashCallbackOncePerImpactAboveTheThreshold) {
    struct Case {
        const char* label;
        float speed;  // m/s into the wall
        int crashes;
    };
    // The threshold is used here as a speed in m/s, with one case half a metre a second above it
    // and one at half of it.
    for (Case c : {Case{"hard", 10.f, 1}, Case{"just over", kDefaultMinCollisionForce + 0.5f, 1},
                   Case{"gentle", kDefaultMinCollisionForce * 0.5f, 0}}) {
        SCOPED_TRACE(c.label);
        Drive d;
        Object& wall = d.world.create("wall");
        wall.setPosition({0.f, 0.f, 20.f});
        wall.add<Collider>(Collider::box({20.f, 1.f}));
        // Capped at the case's own speed, so full throttle can't push the gentle run over the
        // threshold on its way to the wall.
        d.vehicle.setMaxSpeed(c.speed * 3.6f);
        d.vehicle.setBrakeTorque(0.f);
        d.world.frame(0.02f);
        d.vehicle.body()->setVelocity({0.f, c.speed});
        // Full throttle all along: it hits, then keeps pressing against the wall.
        d.vehicle.control.throttle = 1.f;
        d.seconds(14.f);
        EXPECT_EQ(d.crashes, c.crashes);
        // The wall is 1 m thick around z = 20, so its near face is at 19.5; the nose is 6 m ahead
        // of the bus's middle, which stops at 13.5.
        EXPECT_NEAR(d.bus.position().z, 13.5f, 0.2f);  // nose against the wall
    }
    Drive d;
    d.vehicle.simulateImpacts(3);
    EXPECT_EQ(d.crashes, 3);
}

TEST(Vehicle, SensorsSitAtNoseAndTail) {
    Drive d;
    VehicleSensors s = addVehicleSensors(d.bus, 12.f, 2.5f);
    // Turned after the sensors are added: they must swing round with the bus, to about 6 m either
    // way along x.
    d.bus.setEulerAngles({0.f, 90.f, 0.f});
    ASSERT_TRUE(s.front && s.back);
    EXPECT_EQ(s.front->layer(), "Front");
    EXPECT_EQ(s.back->layer(), "Back");
    EXPECT_GT(s.front->position().x, 5.f);
    EXPECT_LT(s.back->position().x, -5.f);
    EXPECT_TRUE(s.front->get<Collider>()->isTrigger());
}

TEST(Vehicle, AtLowSpeedTheBusPivotsOnItsRearAxleAndLessLockIsLeftAtSpeed) {
    // Full lock at a crawl: the rear axle follows its own heading (no sideways
    // slide), so the middle of the bus swings out with the turn. Faster, the
    // lock narrows: the turn is wider than the speed alone would make it.
    float crawlYaw = 0.f;
    // The crawl has to come first, since its yaw rate is the yardstick for the run at 40 km/h.
    for (float kmh : {6.f, 40.f}) {
        SCOPED_TRACE(kmh);
        Drive d;
        d.vehicle.setMaxSpeed(60.f);
        d.world.frame(0.02f);
        d.vehicle.body()->setVelocity({0.f, kmh / 3.6f});
        d.vehicle.control.steer = 1.f;
        float worstRearSlide = 0.f, middleSwing = 0.f;
        for (int i = 0; i < 100; ++i) {
            // Throttle on below the wanted speed and off above it holds the bus near that speed
            // through the turn.
            d.vehicle.control.throttle = d.vehicle.speed() < kmh ? 1.f : 0.f;
            d.world.frame(0.02f);
            if (i < 50) continue;  // settled into the turn
            const float yaw = glm::radians(d.bus.eulerAngles().y);
            // At yaw 0 this gives forward (0, 1) and right (1, 0).
            const Vec2 fwd{std::sin(yaw), std::cos(yaw)}, right{fwd.y, -fwd.x};
            const Vec2 v = d.vehicle.body()->velocity();
            // In radians, so that multiplying by a length in metres gives metres a second.
            const float w = glm::radians(d.vehicle.body()->angularVelocity());
            // The rear axle's velocity: the middle's less the turn about it.
            const float rearLateral = glm::dot(v, right) - w * d.vehicle.settings.wheelbase * 0.5f;
            worstRearSlide = std::max(worstRearSlide, std::abs(rearLateral));
            middleSwing = std::max(middleSwing, glm::dot(v, right));
        }
        const float yawRate = d.vehicle.body()->angularVelocity();  // degrees a second
        EXPECT_GT(yawRate, 0.f);
        if (kmh < 10.f) {
            EXPECT_LT(worstRearSlide, 0.1f * kmh / 3.6f) << "m/s sideways at the rear axle";
            EXPECT_GT(middleSwing, 0.1f) << "m/s: the middle swings out";
            crawlYaw = yawRate;
        } else {
            // Yaw rate over speed tells how tight the turn is, and the same lock would keep it
            // equal. If the crawl turned at 12 degrees a second, 2 per km/h, the run at 40 km/h
            // would have to stay under 40 degrees a second.
            EXPECT_LT(yawRate / kmh, 0.5f * crawlYaw / 6.f) << "less lock at speed";
        }
    }
}

TEST(Vehicle, TheGearboxShiftsUpAtItsPointsAndPullsHardestFromRest) {
    for (float top : {45.f, 75.f}) {
        SCOPED_TRACE(top);
        Drive d;
        d.vehicle.setMaxSpeed(top);
        d.vehicle.control.throttle = 1.f;
        // Indexed by gear number, so the entries read below are 2 and 3.
        float shiftAt[4] = {0.f, 0.f, 0.f, 0.f};
        float firstGearPull = 0.f, topGearPull = 0.f, last = 0.f;
        int gear = d.vehicle.gearNumber();
        for (int i = 0; i < 60 * 50; ++i) {
            d.world.frame(0.02f);
            const float kmh = d.vehicle.speed();
            // The change in km/h over one frame, turned into m/s and divided by the frame's 0.02
            // s.
            const float accel = (kmh - last) / 3.6f / 0.02f;
            last = kmh;
            if (d.vehicle.gearNumber() != gear) {
                EXPECT_EQ(d.vehicle.gearNumber(), gear + 1) << "one gear up at a time";
                gear = d.vehicle.gearNumber();
                shiftAt[gear] = kmh;
            }
            // Zero means not taken yet, so each pull is kept from the first frame past its mark: 3
            // km/h, and 85% of the top speed, which is 38.25 for a top of 45.
            if (kmh > 3.f && firstGearPull == 0.f) firstGearPull = accel;
            if (kmh > 0.85f * top && topGearPull == 0.f) topGearPull = accel;
        }
        EXPECT_EQ(gear, 3);
        // The shift points are fractions of the top speed, so they move along with it; running two
        // top speeds shows that.
        EXPECT_NEAR(shiftAt[2], d.vehicle.settings.shiftUp[0] * top, 1.f);
        EXPECT_NEAR(shiftAt[3], d.vehicle.settings.shiftUp[1] * top, 1.f);
        EXPECT_GT(firstGearPull, 2.f * topGearPull) << "strong from rest, tapering toward the top";
        EXPECT_NEAR(d.vehicle.speed(), top, 0.5f) << "the top speed is the garage's";
        EXPECT_STREQ(d.vehicle.gearLetter(), "3");
    }
}
