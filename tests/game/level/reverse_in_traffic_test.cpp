// The real Highway with its traffic: a bus that has stopped on the road with
// a car queued behind it reverses 30 m with the reverse held. The cars behind
// make room; none touches the bus, and nothing holds it still.
#include <gtest/gtest.h>

#include "support/fresh_run.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autopilot/autopilot.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/level_layout.h"

namespace {
using engine::Vec2;

// Loads the highway scene, lets an autopilot take the bus out along the road and hold it there,
// and places one traffic car behind it. The pilot is then released and an input source keeps
// reverse on for up to 30 s. On each frame the loop measures the distance covered, how long the
// bus has stood still and the smallest gap to an active car, using the two geometry helpers. The
// results are judged after the loop, against a crash count taken before it.
Vec2 headingOf(const engine::Object& o) {
    const float r = glm::radians(engine::yawOf(o.rotation()));
    // Sine comes first because yaw 0 faces +z: 0 degrees gives {0, 1} and 90 degrees gives {1, 0},
    // in x, z order.
    return {std::sin(r), std::cos(r)};
}

// Metres between two boxes in the plane (negative when they overlap).
float outlineGap(Vec2 ca, Vec2 fa, float la, float wa, Vec2 cb, Vec2 fb, float lb, float wb) {
    // Half the box's extent along an axis: a 12 by 2.5 m box reaches 6 m along its heading and
    // 1.25 m across it.
    auto reach = [](Vec2 f, float l, float w, Vec2 axis) {
        return 0.5f * l * std::abs(glm::dot(f, axis)) + 0.5f * w * std::abs(glm::dot(Vec2{f.y, -f.x}, axis));
    };
    float gap = -1e30f;
    for (Vec2 axis : {fa, Vec2{fa.y, -fa.x}, fb, Vec2{fb.y, -fb.x}}) {
        // Boxes are apart if one of their side directions separates them, so the widest gap
        // counts. For boxes 12 m and 4 m long in line, with centres 13 m apart, it is 13 - 6 - 2 =
        // 5 m. Corner to corner the true distance can be larger.
        gap = std::max(gap, std::abs(glm::dot(cb - ca, axis)) - reach(fa, la, wa, axis) - reach(fb, lb, wb, axis));
    }
    return gap;
}

class ReverseInTrafficTest : public FreshRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReverseInTrafficTest, TheCarsBehindMakeRoomAndNothingHoldsTheBus) {
    engine::random::seed(static_cast<uint64_t>(GetParam()));
    for (int n = 0; n < 4; ++n) {
        engine::prefs().setInt(game::keys::busSpeedKey(n), 45);
        engine::prefs().setInt(game::keys::busBrakeKey(n), 1000);
    }
    auto& director = world_->create("GameManager").add<game::GameManager>();
    world_->registerScene("GamePlay", scenes::buildGamePlayScene);
    director.GameMode = 0;
    director.CityLevels = 0;
    // The seeds 101, 202, 303 and 404 leave 1, 2, 3 and 0, so the four runs use four different
    // buses.
    director.BusSelected = GetParam() % 4;
    world_->loadScene("GamePlay");
    frames(2);
    engine::Object* bus = world_->findWithTag("Player");
    ASSERT_NE(bus, nullptr);
    auto* vehicle = bus->get<engine::VehicleController>();
    engine::TrafficSpawner* spawner = nullptr;
    for (auto* s : world_->findComponents<engine::TrafficSpawner>()) {
        if (s->object().activeInHierarchy()) spawner = s;
    }
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->cars().empty());

    // Out along the road toward the stop, then stop on it.
    auto& pilot = bus->add<game::Autopilot>();
    pilot.network = scenes::currentLevelLayout().highway.lanes;
    game::Autopilot::Goal goal;
    goal.position = scenes::currentLevelLayout().highway.levels[0].boardingBay.center;
    pilot.driveTo(goal);
    run(25.0);
    pilot.hold();
    run(4.0);
    // A car comes up behind the bus on its lane and queues.
    const Vec2 fwd = headingOf(*bus);
    // Measured from the bus's centre: half its length and 25 m more, so the spot is 25 m behind
    // the tail.
    const Vec2 behind = engine::toPlane(bus->position()) - fwd * (vehicle->settings.length * 0.5f + 25.f);
    const engine::LanePosition lane = spawner->network->nearest(behind);
    ASSERT_GE(lane.lane, 0);
    // Above 0.9 the lane runs within about 26 degrees of the bus's heading, so an oncoming lane
    // can't pass.
    ASSERT_GT(glm::dot(spawner->network->directionAt(lane.lane, lane.distance), fwd), 0.9f) << "a lane our way";
    spawner->placeAt(*spawner->cars().front(), lane);
    run(8.0);

    // Reverse held.
    pilot.release();
    auto* input = bus->get<engine::PlayerVehicleInput>();
    ASSERT_NE(input, nullptr);
    input->source = [](engine::VehicleControl& c) {
        c.gearLever = 1.f;
        c.throttle = 1.f;
    };
    const int crashesBefore = vehicle->crashCount();
    const Vec2 from = engine::toPlane(bus->position());
    float heldStill = 0.f, longestHeld = 0.f, closest = 1e9f, reversed = 0.f;
    for (int i = 0; i < 60 * 30 && reversed < 30.f; ++i) {
        frames(1);
        reversed = glm::distance(engine::toPlane(bus->position()), from);
        // The first second is left out while the bus gets moving. After that each slow frame adds
        // 1/60 s, and one faster frame sets the count back to zero.
        heldStill = i > 60 && vehicle->speed() < 0.5f ? heldStill + 1.f / 60.f : 0.f;
        longestHeld = std::max(longestHeld, heldStill);
        const Vec2 at = engine::toPlane(bus->position());
        for (const engine::TrafficCar* car : spawner->cars()) {
            if (!car->object().activeInHierarchy()) continue;
            closest = std::min(closest, outlineGap(at, headingOf(*bus), vehicle->settings.length, vehicle->settings.width,
                                                   engine::toPlane(car->object().position()), headingOf(car->object()),
                                                   car->length, car->width));
        }
    }
    EXPECT_GE(reversed, 30.f);
    EXPECT_LT(longestHeld, 1.f) << "seconds held still with reverse held";
    EXPECT_GT(closest, 0.5f) << "metres between the bus and the nearest car";
    EXPECT_EQ(vehicle->crashCount(), crashesBefore);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReverseInTrafficTest, ::testing::Values(101, 202, 303, 404));

}  // namespace
