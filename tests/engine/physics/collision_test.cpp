#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

using namespace engine;

namespace {
struct Hits : Behaviour {
    std::vector<float> speeds;
    void onCollisionEnter(const Collision& c) override { speeds.push_back(c.relativeSpeed); }
};
}  // namespace

TEST(Collisions, ReportTheImpactSpeedOnceToBothSides) {
    World world;
    Object& wall = world.create("wall");
    wall.setPosition({0.f, 0.f, 20.f});
    wall.add<Collider>(Collider::box({10.f, 1.f}));
    auto& wallHits = wall.add<Hits>();
    Object& ball = world.create("ball");
    auto& body = ball.add<Body>(BodyDef{.mass = 100.f});
    ball.add<Collider>(Collider::circle(0.5f));
    auto& ballHits = ball.add<Hits>();
    body.setVelocity({0.f, 8.f});
    for (int i = 0; i < 200; ++i) world.frame(0.02f);  // it bounces off and rests against nothing

    ASSERT_EQ(ballHits.speeds.size(), 1u);
    ASSERT_EQ(wallHits.speeds.size(), 1u);
    EXPECT_NEAR(ballHits.speeds[0], 8.f, 0.5f);
    EXPECT_LT(ball.position().z, 19.5f);
}

TEST(Collisions, TeleportMovesTheBodyAtOnce) {
    World world;
    Object& box = world.create("box");
    box.add<Body>(BodyDef{.type = BodyType::Kinematic});
    box.add<Collider>(Collider::box({1.f, 1.f}));
    world.frame(0.02f);
    box.setPosition({5.f, 1.f, -3.f});
    box.setEulerAngles({0.f, 90.f, 0.f});
    world.frame(0.02f);
    EXPECT_NEAR(box.position().x, 5.f, 1e-4f);
    EXPECT_NEAR(box.position().z, -3.f, 1e-4f);
    EXPECT_NEAR(box.position().y, 1.f, 1e-4f);
    EXPECT_NEAR(box.eulerAngles().y, 90.f, 1e-3f);
}
