// The autopilot's plan on the lanes: round the block rather than turning
// back, and a start on the lane that runs the bus's way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/traffic/lane_network.h"
#include "game/autopilot/lane_route.h"

namespace {
using engine::Vec2;

// One 100 m block: junctions at the corners, two-way streets round it.
std::shared_ptr<engine::LaneNetwork> block() {
    auto net = std::make_shared<engine::LaneNetwork>();
    const int sw = net->addJunction({0.f, 0.f}), se = net->addJunction({100.f, 0.f});
    const int ne = net->addJunction({100.f, 100.f}), nw = net->addJunction({0.f, 100.f});
    net->addRoad(sw, se, 40.f, 2.f);
    net->addRoad(se, ne, 40.f, 2.f);
    net->addRoad(ne, nw, 40.f, 2.f);
    net->addRoad(nw, sw, 40.f, 2.f);
    return net;
}

float length(const std::vector<Vec2>& p) {
    float m = 0.f;
    for (size_t i = 1; i < p.size(); ++i) m += glm::length(p[i] - p[i - 1]);
    return m;
}

// Does the plan drive back along the south street, westbound (y = +2)?
bool drivesBackAlongTheSouthStreet(const std::vector<Vec2>& p) {
    for (size_t i = 1; i < p.size(); ++i) {
        const Vec2 mid = (p[i] + p[i - 1]) * 0.5f;
        if (std::abs(mid.y - 2.f) < 0.5f && mid.x > 5.f && mid.x < 95.f && p[i].x < p[i - 1].x) return true;
    }
    return false;
}

TEST(LaneRoute, GoesRoundTheBlockInsteadOfTurningBack) {
    auto net = block();
    // Eastbound on the south street, to a point behind on the same street.
    const Vec2 from{60.f, -2.f}, to{30.f, -2.f};
    const auto turning = game::laneRoute(*net, from, to, nullptr, 0.f);
    const auto round = game::laneRoute(*net, from, to);
    ASSERT_FALSE(turning.empty());
    ASSERT_FALSE(round.empty());
    EXPECT_TRUE(drivesBackAlongTheSouthStreet(turning)) << "without the penalty the plan turns back at the corner";
    EXPECT_FALSE(drivesBackAlongTheSouthStreet(round));
    EXPECT_GT(length(round), 300.f);
    EXPECT_LT(length(turning), length(round));
}

TEST(LaneRoute, StartsOnTheLaneRunningTheBusesWay) {
    auto net = block();
    // Nearer the westbound lane (y = +2) but facing east.
    const Vec2 at{50.f, 1.f};
    const engine::LanePosition plain = net->nearest(at);
    const engine::LanePosition along = game::nearestAlong(*net, at, Vec2{1.f, 0.f});
    EXPECT_LT(net->directionAt(plain.lane, plain.distance).x, 0.f);
    EXPECT_GT(net->directionAt(along.lane, along.distance).x, 0.9f);
}

}  // namespace

TEST(LaneRoute, TurnsOnAnArcABusCanFollowNotThroughTheJunctionsCentre) {
    auto net = block();
    // Eastbound on the south street, then north at the south-east corner.
    const auto plan = game::laneRoute(*net, Vec2{40.f, -2.f}, Vec2{102.f, 60.f});
    ASSERT_GE(plan.size(), 3u);
    float sharpest = 0.f;
    for (size_t i = 2; i < plan.size(); ++i) {
        const Vec2 a = glm::normalize(plan[i - 1] - plan[i - 2]), b = glm::normalize(plan[i] - plan[i - 1]);
        sharpest = std::max(sharpest, glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f))));
        EXPECT_GT(glm::length(plan[i - 1] - Vec2{100.f, 0.f}), 2.f);
    }
    EXPECT_LT(sharpest, 20.f);
    EXPECT_NEAR(plan.back().x, 102.f, 0.1f);  // ends in the northbound lane
}
