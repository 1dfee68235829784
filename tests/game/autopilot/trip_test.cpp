// A trip of legs on a bus with real vehicle physics, on open ground: each
// leg ends at rest at its goal, waits for its level condition, and a leg the
// level never takes is tried again, then given up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autopilot/trip.h"

namespace {
using engine::Vec2;
using game::Trip;

class TripTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<engine::World>();
        bus = &world_->create("Bus");
        bus->setTag("Player");
        bus->add<engine::Body>(engine::BodyDef{.mass = 12000.f});
        bus->add<engine::Collider>(engine::Collider::box({2.5f, 12.f}));
        auto& v = bus->add<engine::VehicleController>();
        v.setMaxSpeed(45.f);
        trip = &bus->add<Trip>();
    }
    // Runs frames of 1/60 s until the trip is no longer under way (or the time is up).
    void runTrip(float seconds) {
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            world_->frame(1.f / 60.f);
            if (trip->state() == Trip::State::Arrived || trip->state() == Trip::State::Failed) return;
        }
    }
    static Trip::Leg leg(const char* name, Vec2 at) {
        Trip::Leg l;
        l.name = name;
        l.goal.position = at;
        l.goal.heading = 0.f;
        return l;
    }
    Vec2 where() const { return engine::toPlane(bus->position()); }
    double now() const { return world_->time().time; }

    engine::log::Quiet quiet_;
    std::unique_ptr<engine::World> world_;
    engine::Object* bus = nullptr;
    Trip* trip = nullptr;
};

TEST_F(TripTest, LegsInOrderEachAtRestAtItsGoalAfterItsWait) {
    std::vector<Trip::Leg> legs{leg("stop", {0.f, 60.f}), leg("terminal", {0.f, 140.f})};
    // The stop keeps the bus 3 s, as boarding would.
    double arrivedAtStop = -1, leftStop = -1;
    legs[0].done = [&] {
        if (arrivedAtStop < 0) arrivedAtStop = now();
        return now() - arrivedAtStop >= 3.0;
    };
    std::vector<Vec2> restedAt;
    size_t next = 0;
    trip->planner = [&] {
        if (next > 0) restedAt.push_back(where());
        if (next == 1) leftStop = now();
        if (next == legs.size()) return Trip::Next::finished();
        return Trip::Next::drive(legs[next++]);
    };
    trip->begin();
    runTrip(120.f);

    ASSERT_EQ(trip->state(), Trip::State::Arrived) << trip->describe();
    ASSERT_EQ(restedAt.size(), 2u);
    EXPECT_LT(glm::distance(restedAt[0], legs[0].goal.position), 1.f);
    EXPECT_LT(glm::distance(restedAt[1], legs[1].goal.position), 1.f);
    EXPECT_GE(leftStop - arrivedAtStop, 3.0 - 1e-3) << "the stop's wait was kept";
    EXPECT_LT(bus->get<engine::VehicleController>()->speed(), 0.5f) << "held at rest at the end";
    EXPECT_EQ(trip->describe(), "arrived");
}

TEST_F(TripTest, ALegTheLevelNeverTakesIsTriedAgainThenTheTripFails) {
    Trip::Leg never = leg("stop", {0.f, 40.f});
    never.done = [] { return false; };
    never.patience = 1.f;
    never.retries = 1;
    int planned = 0;
    trip->planner = [&] {
        ++planned;
        return Trip::Next::drive(never);
    };
    trip->begin();
    runTrip(60.f);

    EXPECT_EQ(trip->state(), Trip::State::Failed);
    EXPECT_EQ(trip->describe(), "failed: the stop did not take the bus");
    EXPECT_EQ(planned, 1) << "a retry drives the same leg again; it is not planned anew";
    EXPECT_LT(glm::distance(where(), never.goal.position), 1.f);
}

}  // namespace
