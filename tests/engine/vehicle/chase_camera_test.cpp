#include <gtest/gtest.h>

#include <optional>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controller.h"

using namespace engine;

namespace {

struct Obstacle {
    ColliderDef shape;
    float behind;  // metres behind the bus's centre
};

}  // namespace

// A bus on an open road, with a wall or a post where its chase camera would sit.
TEST(ChaseCamera, PullsInFrontOfWhatIsSolidBehindTheBus) {
    struct Case {
        const char* label;
        std::optional<Obstacle> obstacle;
    };
    const Case cases[] = {
        {"open road", std::nullopt},
        {"wall", Obstacle{Collider::box({30.f, 0.5f}), 10.f}},
        {"post", Obstacle{Collider::circle(0.12f), 9.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Object& bus = world.create("bus");
        bus.add<VehicleController>();
        Object* solid = nullptr;
        if (c.obstacle) {
            solid = &world.create("obstacle");
            solid->setPosition({0.f, 0.f, -c.obstacle->behind});
            solid->add<Collider>(c.obstacle->shape);
        }
        const VehicleCameras cams = addVehicleCameras(world, bus);
        auto* chase = cams.chase->object().get<ChaseCamera>();
        ASSERT_NE(chase, nullptr);
        for (int i = 0; i < 30; ++i) world.frame(1.f / 60.f);

        const Vec3 at = cams.chase->object().position();
        const float behind = -at.z;
        EXPECT_GT(at.y, 3.2f);  // above the roof
        if (!c.obstacle) {
            EXPECT_FLOAT_EQ(chase->currentDistance(), chase->distance);
            EXPECT_FALSE(PhysicsWorld::of(world).rayCast({0.f, 0.f}, {0.f, -chase->distance}, {&bus}));
        } else {
            // On the bus's side of it, clear by the camera's radius.
            EXPECT_LT(behind, c.obstacle->behind - 0.2f);
            EXPECT_GT(behind, 6.f);  // still behind the bus's tail
            auto hit = PhysicsWorld::of(world).rayCast({0.f, 0.f}, {0.f, -chase->distance}, {&bus});
            ASSERT_TRUE(hit);
            EXPECT_EQ(&hit->collider->object(), solid);
            EXPECT_NEAR(hit->point.y, -c.obstacle->behind + (c.label[0] == 'w' ? 0.25f : 0.12f), 0.02f);
        }
    }
}

// Over every roof, from a midi to a double decker, the road 30 m past the nose
// and the bus's tail stay out of the view's top quarter and bottom fifth, where
// a game's top row of buttons and its dashboard sit.
TEST(ChaseCamera, FramesTheRoadAheadAndTheTailInsideTheViewOverAnyRoof) {
    const struct {
        float roof, length;
    } buses[] = {{3.1f, 10.5f}, {3.3f, 12.f}, {3.7f, 13.5f}, {4.3f, 12.f}};
    for (const auto& b : buses) {
        SCOPED_TRACE(b.roof);
        World world;
        Object& bus = world.create("bus");
        auto& vehicle = bus.add<VehicleController>();
        vehicle.settings.height = b.roof;
        vehicle.settings.length = b.length;
        const VehicleCameras cams = addVehicleCameras(world, bus);
        for (int i = 0; i < 5; ++i) world.frame(1.f / 60.f);
        const float h = 720.f;
        const Vec3 ahead = cams.chase->worldToScreen({0.f, 0.f, 0.5f * b.length + 30.f}, 1280.f, h);
        const Vec3 tail = cams.chase->worldToScreen({0.f, 0.f, -0.5f * b.length}, 1280.f, h);
        EXPECT_LT(ahead.y, 0.75f * h) << "the road ahead under the top row";
        EXPECT_GT(tail.y, 0.2f * h) << "the tail over the dashboard";
    }
}

TEST(ChaseCamera, TheCameraKeyGoesToTheDriversSeatAndBack) {
    World world;
    Object& bus = world.create("bus");
    bus.add<VehicleController>();
    bus.setEulerAngles({0.f, 90.f, 0.f});  // heading +x
    const VehicleCameras cams = addVehicleCameras(world, bus);
    auto* chase = cams.chase->object().get<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    InputRouter& in = input(world);
    const auto press = [&] {
        in.beginPoll();
        in.routeKey(keyFromName("C"), true);
        world.frame(0.02f);
        in.beginPoll();
        in.routeKey(keyFromName("C"), false);
        world.frame(0.02f);
    };
    world.frame(0.02f);
    const float halfLength = bus.get<VehicleController>()->settings.length * 0.5f;
    EXPECT_LT(cams.chase->object().position().x, -halfLength) << "chase: behind the bus";
    press();
    EXPECT_EQ(chase->view(), ChaseCamera::View::Cab);
    const Vec3 eye = cams.chase->object().position();
    EXPECT_NEAR(eye.x, halfLength, 0.5f) << "at the windscreen";
    EXPECT_GT(eye.y, 1.5f) << "a driver's height above the road";
    EXPECT_GT(glm::dot(cams.chase->object().forward(), Vec3{1.f, 0.f, 0.f}), 0.95f) << "looking ahead";
    press();
    EXPECT_EQ(chase->view(), ChaseCamera::View::Chase);
    for (int i = 0; i < 50; ++i) world.frame(0.02f);
    EXPECT_LT(cams.chase->object().position().x, -halfLength) << "behind the bus again";
}
