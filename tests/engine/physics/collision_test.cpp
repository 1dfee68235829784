/*
 * Runs small worlds frame by frame at 0.02 s and checks what bodies and colliders report and where
 * they end up. Behaviours attached to the objects record collision and trigger events while
 * world.frame steps the physics, and the tests read the records afterwards. Physics works in a
 * plane: its 2D vectors hold world x and z, so a velocity of {0, 8} moves along +z and height
 * takes no part. Several tests run one frame before changing anything, so that the change meets
 * objects the physics has already stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {
// Stores one entry for each enter event, so the length of the list is the number of impacts.
struct Hits : Behaviour {
    std::vector<float> speeds;
    void onCollisionEnter(const Collision& c) override { speeds.push_back(c.relativeSpeed); }
};
}  // namespace

// The wall is 1 deep and centred at z = 20, so its near face is at 19.5. The ball, of radius 0.5,
// touches it with its centre at 19, after about 2.4 s at 8 m/s, and the 200 frames cover 4 s. The
// wall has no Body, yet its behaviour must hear the impact too.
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
    // Steps the body once at the origin. If the next step then wrote the body's old pose back over
    // the object, the position would read 0 again instead of 5 and -3.
    world.frame(0.02f);
    box.setPosition({5.f, 1.f, -3.f});
    box.setEulerAngles({0.f, 90.f, 0.f});
    world.frame(0.02f);
    EXPECT_NEAR(box.position().x, 5.f, 1e-4f);
    EXPECT_NEAR(box.position().z, -3.f, 1e-4f);
    // Height lies outside the physics plane, so the step must leave it as it was set.
    EXPECT_NEAR(box.position().y, 1.f, 1e-4f);
    EXPECT_NEAR(box.eulerAngles().y, 90.f, 1e-3f);
}

namespace {
// Drives its kinematic body along +x at a steady speed, as traffic does.
struct Driver : Behaviour {
    float speed = 10.f;
    float x = 0.f;
    void fixedUpdate() override {
        // Assumes a fixed step of 0.02 s: 10 m/s gives 0.2 m an update. The same 0.02 goes to
        // moveTo as the time for the move, which is why the body's velocity reads 10.
        x += speed * 0.02f;
        get<Body>()->moveTo({x, 0.f}, 90.f, 0.02f);
    }
};
struct Zone : Behaviour {
    int enters = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};
}  // namespace

TEST(Collisions, AKinematicBodyFarFromEverythingKeepsItsCourseAndMeetsWhatComes) {
    World world;
    Object& car = world.create("car");
    car.setPosition({-150.f, 0.f, 0.f});
    car.setEulerAngles({0.f, 90.f, 0.f});
    auto& carBody = car.add<Body>(BodyDef{.type = BodyType::Kinematic});
    car.add<Collider>(Collider::box({1.8f, 4.4f}));
    auto& driver = car.add<Driver>();
    // Must match the car's starting position. Left at 0, the first moveTo would aim at x = 0.2 and
    // carry the car 150 m in one step, past the zone.
    driver.x = -150.f;
    Object& zone = world.create("zone");
    zone.setPosition({-100.f, 0.f, 0.f});
    zone.add<Collider>(Collider::box({6.f, 6.f}, true));
    auto& zoneEars = zone.add<Zone>();
    Object& crate = world.create("crate");
    crate.add<Body>(BodyDef{.mass = 50.f});
    crate.add<Collider>(Collider::box({1.f, 1.f}));
    auto& crateHits = crate.add<Hits>();

    // 100 frames of 0.2 m take the car from -150 to -130. Turned by 90 degrees its 4.4 m length
    // lies along x, so its front is at -127.8, still far from the zone's edge at -103.
    for (int i = 0; i < 100; ++i) world.frame(0.02f);  // 2 s out in the open
    EXPECT_NEAR(car.position().x, -130.f, 0.05f);
    EXPECT_NEAR(carBody.velocity().x, 10.f, 1e-3f);
    EXPECT_NEAR(carBody.velocity().y, 0.f, 1e-3f);
    // 850 frames in all make 170 m, so the car ends at x = 20. It meets the crate at the origin on
    // the way, and being kinematic it must not be slowed by it.
    for (int i = 0; i < 750; ++i) world.frame(0.02f);  // through the zone and into the crate
    EXPECT_NEAR(car.position().x, 20.f, 0.05f);
    EXPECT_EQ(zoneEars.enters, 1);
    EXPECT_EQ(zoneEars.exits, 1);
    ASSERT_FALSE(crateHits.speeds.empty());
    EXPECT_NEAR(crateHits.speeds[0], 10.f, 1.f);
    EXPECT_GT(glm::length(toPlane(crate.position())), 1.f);  // pushed aside
}

namespace {
// Keeps the objects that were hit, so the test can tell two walls from one wall struck twice.
struct Struck : Behaviour {
    std::vector<Object*> others;
    void onCollisionEnter(const Collision& c) override { others.push_back(c.otherObject); }
};
}  // namespace

// Walls without a body of their own each count as a body of their own: a
// ball rolling along two walls side by side hits each once, and a wall that
// is moved, switched off or destroyed is met where it is, or not at all.
TEST(Collisions, StaticCollidersAreEachTheirOwnBodyWhereverTheyAreAndGoWhenTheyGo) {
    enum class Then { Stay, Move, SwitchOff, Destroy };
    for (Then then : {Then::Stay, Then::Move, Then::SwitchOff, Then::Destroy}) {
        SCOPED_TRACE(static_cast<int>(then));
        World world;
        Object& left = world.create("left wall");
        // Each wall is 1 wide, so they leave a gap of 0.2 around x = 0. The ball is 1 across and
        // comes straight down the middle, so it can't pass and must touch both.
        left.setPosition({-0.6f, 0.f, 3.f});
        left.add<Collider>(Collider::box({1.f, 1.f}));
        Object& right = world.create("right wall");
        right.setPosition({0.6f, 0.f, 3.f});
        right.add<Collider>(Collider::box({1.f, 1.f}));
        Object& ball = world.create("ball");
        auto& body = ball.add<Body>(BodyDef{.mass = 10.f});
        ball.add<Collider>(Collider::circle(0.5f));
        auto& struck = ball.add<Struck>();
        // Lets the physics take in the walls where they first stand, so that the move, switch-off
        // or destroy has to undo something.
        world.frame(0.02f);
        if (then == Then::Move) {
            left.setPosition({-0.6f, 0.f, 8.f});
            right.setPosition({0.6f, 0.f, 8.f});
        }
        if (then == Then::SwitchOff) left.setActive(false), right.setActive(false);
        if (then == Then::Destroy) left.destroy(), right.destroy();
        body.setVelocity({0.f, 4.f});
        // 3 s at 4 m/s is 12 m, enough to pass z = 5 with the walls gone and to reach them at
        // either place.
        for (int i = 0; i < 150; ++i) world.frame(0.02f);

        const auto ray = PhysicsWorld::of(world).rayCast({0.6f, 0.f}, {0.6f, 10.f}, {&ball});
        if (then == Then::SwitchOff || then == Then::Destroy) {
            EXPECT_TRUE(struck.others.empty());
            EXPECT_GT(ball.position().z, 5.f) << "nothing in the way";
            EXPECT_FALSE(ray);
            continue;
        }
        // The near face is half the wall's depth before its centre: 8 - 0.5 or 3 - 0.5.
        const float face = then == Then::Move ? 7.5f : 2.5f;
        EXPECT_LT(ball.position().z, face) << "stopped by the walls where they are";
        ASSERT_EQ(struck.others.size(), 2u) << "one hit for each wall";
        EXPECT_NE(struck.others[0], struck.others[1]);
        ASSERT_TRUE(ray);
        // The ray runs along x = 0.6 through the middle of the right wall. The y of a point in the
        // plane is world z.
        EXPECT_NEAR(ray->point.y, face, 0.02f);
    }
}

// A trigger without a body of its own, moved: entered where it is now.
TEST(Collisions, AMovedStaticTriggerIsEnteredWhereItIsNow) {
    World world;
    Object& zone = world.create("zone");
    zone.setPosition({0.f, 0.f, 3.f});
    zone.add<Collider>(Collider::box({2.f, 1.f}, true));
    auto& entered = zone.add<Zone>();
    Object& ball = world.create("ball");
    auto& body = ball.add<Body>(BodyDef{.mass = 10.f});
    ball.add<Collider>(Collider::circle(0.5f));
    world.frame(0.02f);
    zone.setPosition({0.f, 0.f, 12.f});
    body.setVelocity({0.f, 4.f});
    // Negative means not entered yet, which works because the ball starts at z = 0 and moves
    // towards +z. If no enter comes, the -1 fails the lower bound below.
    float zAtEnter = -1.f;
    for (int i = 0; i < 200 && zAtEnter < 0.f; ++i) {
        world.frame(0.02f);
        if (entered.enters) zAtEnter = ball.position().z;
    }
    EXPECT_EQ(entered.enters, 1);
    // The moved zone begins at z = 11.5, so a ball of radius 0.5 enters with its centre near 11.
    // An enter at the old place would come near z = 2.
    EXPECT_GT(zAtEnter, 10.5f);
    EXPECT_LT(zAtEnter, 11.8f);
}
