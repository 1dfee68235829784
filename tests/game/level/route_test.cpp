// The city route on the bus: a stop counts only once the bus has come to
// rest inside it; a fuel station's marker hides while the bus is inside.
#include "game/level/city_level1.h"
#include "game/level/patrol_full.h"
#include "tests/game/level/level_fixture.h"

namespace {

using engine::Object;

// Puts a bus with a city route among trigger volumes and checks what changes in them. A taken stop
// is switched off, the next one is switched on and the help label moves to the next instruction.
// The bus gets there by driving or by being placed, and frames must pass before a check because
// the changes show as the world steps.
class RouteTest : public LevelTest {
protected:
    Object& volumeAt(const char* tag, float z, bool active = true) {
        Object& v = world().create(tag);
        v.setTag(tag);
        v.setPosition({0.f, 0.f, z});
        v.add<engine::Collider>(engine::Collider::box({8.f, 20.f}, true));
        v.setActive(active);
        return v;
    }
    game::CityLevel1& route(Object& bus) {
        auto& r = bus.add<game::CityLevel1>();
        // Set before the first frame, in which the route writes its first instruction.
        r.Help = *help;
        return r;
    }
};

TEST_F(RouteTest, RollingThroughAtWalkingPaceDoesNotConsumeTheStop) {
    director->CityLevels = 0;
    // The volume runs from z = -10 to 10 and the 12 m bus has its nose at -17 + 6 = -11, so it
    // starts 1 m outside.
    Object& bus = makeBus({0.f, 0.f, -17.f});
    auto& r = route(bus);
    Object& first = volumeAt("BusStop", 0.f);
    Object& drop = volumeAt("LastStop", 80.f, false);
    r.Level1Drop = drop;
    vehicle->setMaxSpeed(5.f);
    vehicle->control.throttle = 1.f;
    frames(1);
    EXPECT_EQ(help->text, "Pick Up The Passengers From Bus Stop");

    float slowest = 100.f;
    for (int i = 0; i < 60 * 30 && bus.position().z < 18.f; ++i) {
        frames(1);
        // Sampled past -14, with the nose already 2 m inside, so the pull-away from rest doesn't
        // count as the slowest speed.
        if (bus.position().z > -14.f) slowest = std::min(slowest, vehicle->speed());
    }
    ASSERT_GT(bus.position().z, 18.f) << "the bus has rolled right through";
    EXPECT_GT(slowest, 4.f);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(drop.activeSelf());

    // Back inside and at rest: now it counts.
    vehicle->control.throttle = 0.f;
    bus.setPosition({0.f, 0.f, 0.f});
    vehicle->body()->setVelocity({0.f, 0.f});
    frames(3);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(drop.activeSelf());
    EXPECT_EQ(help->text, "Drop The Passengers To Next Bus Stop");
}

TEST_F(RouteTest, StopsWithoutARowForTheLevelAreIgnored) {
    director->CityLevels = 1;
    Object& bus = makeBus({0.f, 0.f, 0.f});
    route(bus);
    Object& stray = volumeAt("BusStop3", 0.f);  // a level 5 tag
    frames(3);
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(help->text, "Pick Up The Passengers From Bus Stop");
}

TEST_F(RouteTest, FuelStationMarkerHidesWhileTheBusIsInside) {
    Object& bus = makeBus({0.f, 0.f, -40.f});
    route(bus);
    Object& station = volumeAt("Patrol", 0.f);
    Object& marker = station.createChild("Marker");
    station.add<game::PatrolFull>().Marker = marker;
    frames(2);
    // Driving through fast: hidden at once all the same.
    bus.setPosition({0.f, 0.f, 0.f});
    vehicle->body()->setVelocity({0.f, 3.f});
    frames(4);
    EXPECT_GT(vehicle->speed(), 5.f);
    EXPECT_FALSE(marker.activeSelf());
    // The tail is now at 54 m, far beyond the volume's end at 10 m, so the bus has left.
    bus.setPosition({0.f, 0.f, 60.f});
    frames(2);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_TRUE(station.activeSelf()) << "a station is not a stop";
}

}  // namespace
