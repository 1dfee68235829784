#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/traffic/lane_network.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicle/vehicle_controller.h"

using namespace engine;

namespace {

// One straight lane along +z from 0 to 600 m, 50 km/h.
std::shared_ptr<LaneNetwork> straightRoad() {
    auto net = std::make_shared<LaneNetwork>();
    const int a = net->addJunction({0.f, 0.f});
    const int b = net->addJunction({0.f, 600.f});
    net->addLane(a, b, 50.f);
    return net;
}

}  // namespace

TEST(Traffic, CarsKeepTheirGapAndStopBehindAStoppedBus) {
    World world;
    Object& bus = world.create("bus");
    bus.setTag("Player");
    bus.setPosition({0.f, 0.f, 300.f});
    auto& vehicle = bus.add<VehicleController>();
    int crashes = 0;
    vehicle.onCrash = [&] { ++crashes; };

    Object& traffic = world.create("traffic");
    auto& spawner = traffic.add<TrafficSpawner>();
    spawner.network = straightRoad();
    spawner.settings.carCount = 3;
    spawner.settings.minSpawnDistance = 20.f;  // the first, random places clear of the bus (the cars are placed next)
    world.frame(0.02f);
    ASSERT_EQ(spawner.cars().size(), 3u);
    for (size_t i = 0; i < 3; ++i) spawner.placeAt(*spawner.cars()[i], {0, 200.f - 40.f * float(i)});

    for (int i = 0; i < 40 * 50; ++i) world.frame(0.02f);

    const float busTail = bus.position().z - 6.f;
    float ahead = busTail;
    for (TrafficCar* car : spawner.cars()) {
        EXPECT_LT(car->speed, 0.05f);
        EXPECT_TRUE(car->blocked);
        const float nose = car->object().position().z + 0.5f * car->length;
        EXPECT_GE(ahead - nose, spawner.settings.safeGap * 0.9f);
        EXPECT_LE(ahead - nose, spawner.settings.safeGap * 1.5f);  // it did close up
        ahead = car->object().position().z - 0.5f * car->length;
    }
    EXPECT_EQ(crashes, 0);
    EXPECT_LT(vehicle.speed(), 0.1f);
}

TEST(Traffic, RoutePlannerFindsTheShortestWayAlongLanes) {
    // A square block: two ways from the south-west corner to the north-east one.
    LaneNetwork net;
    const int sw = net.addJunction({0.f, 0.f});
    const int se = net.addJunction({100.f, 0.f});
    const int ne = net.addJunction({100.f, 100.f});
    const int nw = net.addJunction({0.f, 100.f});
    net.addLane(sw, se, 50.f);
    net.addLane(se, ne, 50.f);
    net.addLane(sw, nw, 50.f, {{0.f, 50.f}, {-80.f, 50.f}, {0.f, 60.f}});  // a long detour
    net.addLane(nw, ne, 50.f);
    const auto route = net.route({5.f, 0.f}, {100.f, 95.f});
    ASSERT_GE(route.size(), 3u);
    EXPECT_NEAR(route.front().x, 5.f, 1e-3f);
    EXPECT_NEAR(route.back().y, 95.f, 1e-3f);
    float length = 0.f;
    for (size_t i = 1; i < route.size(); ++i) length += glm::length(route[i] - route[i - 1]);
    EXPECT_NEAR(length, 95.f + 95.f, 1e-2f);
    EXPECT_TRUE(net.route({100.f, 95.f}, {5.f, 0.f}).empty());  // one-way lanes: no way back
}

namespace {
struct Counter : Behaviour {
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};
}  // namespace

TEST(Traffic, ACarDrivingThroughAVolumeIsAnOrdinaryTriggerEvent) {
    World world;
    Object& station = world.create("station");
    station.setPosition({0.f, 0.f, 100.f});
    station.add<Collider>(Collider::box({8.f, 8.f}, true));
    auto& heard = station.add<Counter>();
    Object& traffic = world.create("traffic");
    auto& spawner = traffic.add<TrafficSpawner>();
    spawner.network = straightRoad();
    spawner.settings.carCount = 1;
    world.frame(0.02f);
    spawner.placeAt(*spawner.cars()[0], {0, 50.f});
    // The spawn spot is random and may have been inside the volume: count from here.
    world.frame(0.02f);
    heard.enters = 0;
    for (int i = 0; i < 15 * 50; ++i) world.frame(0.02f);
    EXPECT_EQ(heard.enters, 1);
    EXPECT_GT(spawner.cars()[0]->object().position().z, 110.f);
}

TEST(Traffic, CarsBehindAReversingBusBackAwayAndNeverPinIt) {
    // Cars queue behind the standing bus; then the bus reverses 30 m. They
    // back away and keep their room; where a car has nowhere to back to (the
    // start of a dead-end road) it leaves instead of holding the bus.
    struct Case {
        const char* name;
        float busZ;
        std::vector<float> cars;  // where they queue from, metres along the lane
    };
    const Case cases[] = {
        {"a queue of two on an open road", 300.f, {260.f, 230.f}},
        {"one car at the start of a dead end", 40.f, {14.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::random::seed(1);
        World world;
        Object& bus = world.create("bus");
        bus.setTag("Player");
        bus.setPosition({0.f, 0.f, c.busZ});
        auto& vehicle = bus.add<VehicleController>();
        int crashes = 0;
        vehicle.onCrash = [&] { ++crashes; };

        Object& traffic = world.create("traffic");
        auto& spawner = traffic.add<TrafficSpawner>();
        spawner.network = straightRoad();
        spawner.settings.carCount = int(c.cars.size());
        spawner.settings.minSpawnDistance = 20.f;  // the first, random places clear of the bus (the cars are placed next)
        world.frame(0.02f);
        ASSERT_EQ(spawner.cars().size(), c.cars.size());
        for (size_t i = 0; i < c.cars.size(); ++i) spawner.placeAt(*spawner.cars()[i], {0, c.cars[i]});
        for (int i = 0; i < 8 * 50; ++i) world.frame(0.02f);  // they queue up

        vehicle.control.gearLever = 1.f;
        vehicle.control.throttle = 1.f;
        const float z0 = bus.position().z;
        float closest = 1e9f, heldStill = 0.f, longestHeld = 0.f;
        for (int i = 0; i < 20 * 50 && bus.position().z > z0 - 30.f; ++i) {
            world.frame(0.02f);
            heldStill = i > 100 && vehicle.speed() < 0.5f ? heldStill + 0.02f : 0.f;
            longestHeld = std::max(longestHeld, heldStill);
            const float tail = bus.position().z - 6.f;
            for (TrafficCar* car : spawner.cars()) {
                const float nose = car->object().position().z + 0.5f * car->length;
                if (car->object().activeInHierarchy() && nose < tail + 1.f) closest = std::min(closest, tail - nose);
            }
        }
        EXPECT_LE(bus.position().z, z0 - 30.f) << "the bus reversed its 30 m";
        EXPECT_LT(longestHeld, 1.f) << "seconds held still with reverse held";
        EXPECT_GE(closest, 3.f) << "room kept behind the bus";
        EXPECT_EQ(crashes, 0);
    }
}

// A car behind a bus standing in its lane (at a stop) passes it in the lane
// alongside once nothing comes there, and pulls back in past it; with no lane
// alongside it waits. No car ever touches the bus or another car.
TEST(Traffic, ACarPassesABusStandingInItsLaneWhenTheLaneAlongsideIsClear) {
    struct Case {
        const char* label;
        bool twoWay;
        bool oncoming;  // a car coming the other way when it first could pass
        bool passes;
    };
    const Case cases[] = {
        {"an empty road the other way", true, false, true},
        {"a car coming the other way", true, true, true},
        {"a one-lane road", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        auto net = std::make_shared<LaneNetwork>();
        const int a = net->addJunction({0.f, 0.f});
        const int b = net->addJunction({0.f, 600.f});
        if (c.twoWay) net->addRoad(a, b, 50.f);  // lane 0 north at x = 1.75, lane 1 south at x = -1.75
        else net->addLane(a, b, 50.f);
        const float laneX = c.twoWay ? 1.75f : 0.f;
        Object& bus = world.create("bus");
        bus.setTag("Player");
        bus.setPosition({laneX, 0.f, 300.f});
        auto& vehicle = bus.add<VehicleController>();
        int crashes = 0;
        vehicle.onCrash = [&] { ++crashes; };
        auto& spawner = world.create("traffic").add<TrafficSpawner>();
        spawner.network = net;
        spawner.settings.carCount = c.oncoming ? 2 : 1;
        spawner.settings.minSpawnDistance = 20.f;  // the first, random places clear of the bus (the cars are placed next)
        world.frame(0.02f);
        ASSERT_EQ(spawner.cars().size(), size_t(spawner.settings.carCount));
        TrafficCar& car = *spawner.cars()[0];
        spawner.placeAt(car, {0, 260.f});
        if (c.oncoming) spawner.placeAt(*spawner.cars()[1], {1, 600.f - 430.f});

        const float busNose = 306.f, busTail = 294.f;
        float closest = 1e9f;  // m between outlines, the bus's and the other car's
        bool passed = false;
        for (int i = 0; i < 30 * 50; ++i) {
            world.frame(0.02f);
            // Past the bus and back in its lane (it then drives on to the road's end).
            const Vec3 p = car.object().position();
            passed = passed || (p.z > busNose + car.length && std::abs(p.x - laneX) < 0.05f);
            for (TrafficCar* t : spawner.cars()) {
                const Vec3 p = t->object().position();
                const float dz = std::abs(p.z - 300.f) - 0.5f * (12.f + t->length);
                const float dx = std::abs(p.x - laneX) - 0.5f * (2.5f + t->width);
                closest = std::min(closest, std::max(dx, dz));
            }
            if (c.oncoming) {
                const Vec3 q = spawner.cars()[1]->object().position();
                closest = std::min(closest, std::max(std::abs(p.x - q.x) - car.width, std::abs(p.z - q.z) - car.length));
                // While the other car is still to come, the car stays in its lane.
                if (q.z > p.z + 20.f) {
                    EXPECT_LT(car.swerve, 0.05f) << "pulled out in front of a car coming";
                }
            }
        }
        EXPECT_GT(closest, 0.2f) << "nothing touched";
        EXPECT_EQ(crashes, 0);
        EXPECT_LT(vehicle.speed(), 0.1f) << "the bus was not pushed";
        EXPECT_EQ(passed, c.passes);
        if (!c.passes) {
            EXPECT_LT(car.object().position().z, busTail) << "still behind the bus";
            EXPECT_EQ(car.swerve, 0.f);
        }
    }
}

// The autopilot finds the traffic from the woken spawners, not by a walk of
// the world: the two agree as objects come, go, and switch on and off.
TEST(Traffic, TheActiveSpawnersAreThoseAWalkOfTheWorldFinds) {
    World world, other;
    other.create("elsewhere").add<TrafficSpawner>();
    Object& on = world.create("on");
    on.add<TrafficSpawner>();
    Object& off = world.create("off");  // its spawner wakes only once it is switched on
    off.setActive(false);
    off.add<TrafficSpawner>();
    Object& parent = world.create("parent");
    Object& child = parent.createChild("child");
    child.add<TrafficSpawner>();
    parent.setActive(false);
    auto agree = [&](const char* when, size_t count) {
        SCOPED_TRACE(when);
        auto listed = TrafficSpawner::activeIn(world);
        auto walked = world.findComponents<TrafficSpawner>();
        std::sort(listed.begin(), listed.end());
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(listed, walked);
        EXPECT_EQ(listed.size(), count);
    };
    world.frame(0.02f);
    agree("one of three active", 1);
    off.setActive(true);
    parent.setActive(true);
    agree("all switched on", 3);
    child.setActive(false);
    agree("one switched off under its parent", 2);
    on.destroy();
    world.frame(0.02f);
    agree("one destroyed", 1);
    EXPECT_EQ(TrafficSpawner::activeIn(other).size(), 1u);
}
