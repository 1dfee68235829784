#include <gtest/gtest.h>

#include <optional>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_events.h"
#include "engine/tween/wheel_spin.h"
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
    Object& cab = world.create("cab", &bus);
    chase->cabModel = cab;
    world.frame(0.02f);
    const float halfLength = bus.get<VehicleController>()->settings.length * 0.5f;
    EXPECT_LT(cams.chase->object().position().x, -halfLength) << "chase: behind the bus";
    EXPECT_FALSE(cab.activeSelf()) << "no dashboard in the chase view";
    const float chaseNear = cams.chase->nearClip;
    press();
    EXPECT_EQ(chase->view(), ChaseCamera::View::Cab);
    EXPECT_TRUE(cab.activeSelf());
    EXPECT_LT(cams.chase->nearClip, 0.15f) << "the dashboard close to the eye is drawn";
    const Vec3 eye = cams.chase->object().position();
    EXPECT_NEAR(eye.x, halfLength, 0.5f) << "at the windscreen";
    EXPECT_GT(eye.y, 1.5f) << "a driver's height above the road";
    EXPECT_GT(glm::dot(cams.chase->object().forward(), Vec3{1.f, 0.f, 0.f}), 0.95f) << "looking ahead";
    press();
    EXPECT_EQ(chase->view(), ChaseCamera::View::Chase);
    for (int i = 0; i < 50; ++i) world.frame(0.02f);
    EXPECT_LT(cams.chase->object().position().x, -halfLength) << "behind the bus again";
    EXPECT_FALSE(cab.activeSelf());
    EXPECT_EQ(cams.chase->nearClip, chaseNear);
}

// A drag on the open view swings the chase camera round the bus (and turns
// the driver's head in the cab); let go, it is back behind within half a second.
TEST(ChaseCamera, ADragOnTheViewLooksAroundAndLettingGoEasesBack) {
    World world;
    Object& bus = world.create("bus");
    bus.add<VehicleController>();
    const VehicleCameras cams = addVehicleCameras(world, bus);
    auto* chase = cams.chase->object().get<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    auto& ui = world.system<ui::UiEvents>();
    const auto run = [&](float seconds) {
        for (float t = 0.f; t < seconds; t += 0.02f) world.frame(0.02f);
    };
    run(0.2f);
    const Vec3 rest = cams.chase->object().position();
    ASSERT_LT(rest.z, -5.f);

    ui.pointerDown({640.f, 360.f});
    ui.pointerMove({940.f, 360.f});  // 300 px to the right
    run(0.1f);
    EXPECT_NEAR(chase->lookOffset().x, 300.f * chase->lookPerPixel, 0.01f);
    const Vec3 swung = cams.chase->object().position();
    EXPECT_GT(std::abs(swung.x), 5.f) << "off to one side of the bus";
    EXPECT_NEAR(glm::length(Vec2{swung.x, swung.z}), glm::length(Vec2{rest.x, rest.z}), 0.5f) << "round it, same distance";

    ui.pointerUp({940.f, 360.f});
    run(0.1f);
    EXPECT_GT(std::abs(chase->lookOffset().x), 5.f) << "an ease, not a jump";
    run(0.5f);
    EXPECT_LT(std::abs(chase->lookOffset().x), 1.f);
    EXPECT_NEAR(cams.chase->object().position().x, rest.x, 0.5f);

    // In the cab the same drag turns the view, not the seat.
    chase->cycleView();
    run(0.1f);
    const Vec3 seat = cams.chase->object().position();
    ui.pointerDown({640.f, 360.f});
    ui.pointerMove({340.f, 360.f});
    run(0.1f);
    // 300 px would be 90 degrees; a head turns as far as the cab's limit.
    const float ahead = glm::dot(cams.chase->object().forward(), Vec3{0.f, 0.f, 1.f});
    EXPECT_LT(ahead, std::cos(glm::radians(chase->cabLookLimit - 3.f))) << "looking well off ahead";
    EXPECT_GT(ahead, std::cos(glm::radians(chase->cabLookLimit + 3.f))) << "no further than the limit";
    EXPECT_NEAR(glm::length(cams.chase->object().position() - seat), 0.f, 1e-3f);
    ui.pointerUp({340.f, 360.f});
}

// A press on a control is that control's, not a look around.
TEST(ChaseCamera, APressOnAControlDoesNotLookAround) {
    World world;
    Object& canvas = world.create("HUD");
    canvas.add<Canvas>();
    Object& pedal = world.create("Throttle", &canvas);
    pedal.setLocalPosition({640.f, 360.f, 0.f});
    pedal.add<Rect>().size = {200.f, 200.f};
    pedal.add<Image>();
    Object& bus = world.create("bus");
    bus.add<VehicleController>();
    const VehicleCameras cams = addVehicleCameras(world, bus);
    auto* chase = cams.chase->object().get<ChaseCamera>();
    auto& ui = world.system<ui::UiEvents>();
    ui.pointerDown({640.f, 360.f});
    ui.pointerMove({900.f, 360.f});
    for (int i = 0; i < 5; ++i) world.frame(0.02f);
    EXPECT_EQ(chase->lookOffset().x, 0.f);
    ui.pointerUp({900.f, 360.f});
}

// A building marked as an occluder fades while it crowds the chase view or
// hides the bus, eases rather than jumps, and is solid again once clear;
// another part sharing its material is never touched.
TEST(ChaseCamera, FadesABuildingThatCrowdsTheViewOrHidesTheBus) {
    struct Case {
        const char* label;
        Vec3 at;    // the building's centre on the ground
        Vec3 size;  // its box
        bool cab;   // seen from the driver's seat
        bool fades;
    };
    const Case cases[] = {
        {"a hall beside the bay", {9.f, 0.f, 2.f}, {10.f, 8.f, 36.f}, false, true},
        {"a block between camera and bus", {0.f, 0.f, -7.f}, {3.f, 9.f, 1.f}, false, true},
        {"a hall far off", {60.f, 0.f, 0.f}, {10.f, 8.f, 36.f}, false, false},
        {"a low wall beside the road", {6.f, 0.f, 0.f}, {0.5f, 0.6f, 30.f}, false, false},
        {"the hall, from the cab", {9.f, 0.f, 2.f}, {10.f, 8.f, 36.f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Object& bus = world.create("bus");
        bus.add<VehicleController>();
        const MaterialRef wall = makeMaterial("Wall", colors::white);
        Object& hall = world.create("hall");
        hall.setPosition(c.at);
        auto& mr = hall.add<MeshRenderer>();
        mr.size = c.size;
        mr.material = wall;
        auto& occluder = hall.add<ViewOccluder>();
        occluder.centre = {0.f, 0.5f * c.size.y, 0.f};
        occluder.size = c.size;
        Object& other = world.create("other building");
        other.add<MeshRenderer>().material = wall;
        const VehicleCameras cams = addVehicleCameras(world, bus);
        auto* chase = cams.chase->object().get<ChaseCamera>();
        if (c.cab) chase->cycleView();

        world.frame(0.02f);
        world.frame(0.02f);
        if (c.fades) {
            EXPECT_LT(occluder.alpha(), 1.f);
            EXPECT_GT(occluder.alpha(), occluder.fadedAlpha + 0.2f) << "eases in";
        }
        for (int i = 0; i < 50; ++i) world.frame(0.02f);
        EXPECT_EQ(occluder.alpha() < 0.5f, c.fades) << occluder.alpha();
        EXPECT_NEAR(mr.material->color.a, occluder.alpha(), 1e-4f) << "its parts show it";
        EXPECT_EQ(wall->color.a, 1.f) << "the shared material is left alone";
        if (!c.fades) continue;

        hall.setPosition(c.at + Vec3{200.f, 0.f, 0.f});  // the view is clear again
        for (int i = 0; i < 50; ++i) world.frame(0.02f);
        EXPECT_EQ(occluder.alpha(), 1.f);
        EXPECT_EQ(mr.material->color.a, 1.f) << "opaque, drawn with the solid parts again";
    }
}

// The mouse's look button (right or middle) looks around from anywhere, even
// over a control, and never clicks it.
TEST(ChaseCamera, ALookButtonLooksAroundFromOverAControlWithoutClickingIt) {
    World world;
    Object& canvas = world.create("HUD");
    canvas.add<Canvas>();
    Object& control = world.create("Pause", &canvas);
    control.setLocalPosition({640.f, 360.f, 0.f});
    control.add<Rect>().size = {200.f, 200.f};
    control.add<Image>();
    int clicks = 0;
    control.add<Button>().addListener([&] { ++clicks; });
    Object& bus = world.create("bus");
    bus.add<VehicleController>();
    const VehicleCameras cams = addVehicleCameras(world, bus);
    auto* chase = cams.chase->object().get<ChaseCamera>();
    auto& ui = world.system<ui::UiEvents>();
    ui.lookDown({640.f, 360.f});
    ui.pointerMove({540.f, 360.f});  // the mouse's own moves, 100 px left
    for (int i = 0; i < 5; ++i) world.frame(0.02f);
    EXPECT_NEAR(chase->lookOffset().x, -100.f * chase->lookPerPixel, 0.01f);
    ui.lookUp({540.f, 360.f});
    for (int i = 0; i < 30; ++i) world.frame(0.02f);
    EXPECT_LT(std::abs(chase->lookOffset().x), 1.f) << "back behind once let go";
    EXPECT_EQ(clicks, 0);
}

// The camera's list of occluders follows the buildings as they come and go
// (a level's objects shown, hidden, destroyed), world by world.
TEST(ChaseCamera, OccludersInPlayAreTheLiveOnesOfThisWorld) {
    World world, other;
    Object& hall = world.create("hall");
    auto& occluder = hall.add<ViewOccluder>();
    other.create("elsewhere").add<ViewOccluder>();
    EXPECT_EQ(ViewOccluder::liveIn(world), std::vector<ViewOccluder*>{&occluder});
    hall.setActive(false);
    EXPECT_TRUE(ViewOccluder::liveIn(world).empty());
    hall.setActive(true);
    EXPECT_EQ(ViewOccluder::liveIn(world).size(), 1u);
    occluder.setEnabled(false);
    EXPECT_TRUE(ViewOccluder::liveIn(world).empty());
    occluder.setEnabled(true);
    hall.destroy();
    EXPECT_TRUE(ViewOccluder::liveIn(world).empty());
    EXPECT_EQ(ViewOccluder::liveIn(other).size(), 1u);
}

// A world whose frames are not drawn (a headless run) leaves out the work
// done only for the eye: the camera's pull-in before a wall, the fading of a
// building in the view and the turning of the wheels. The bus drives the same.
TEST(ChaseCamera, AWorldNotDrawnLeavesOutTheViewsWorkAndDrivesTheSame) {
    struct Run {
        float cameraDistance, hallWanted, wheelTurn;
        Vec3 bus;
    };
    auto drive = [](bool drawn) {
        World world;
        world.setDrawn(drawn);
        Object& bus = world.create("bus");
        auto& vehicle = bus.add<VehicleController>();
        Object& wheel = bus.createChild("wheel");
        bus.add<WheelSpin>().wheels.push_back(wheel);
        Object& wall = world.create("wall");
        wall.setPosition({0.f, 0.f, -10.f});
        wall.add<Collider>(Collider::box({30.f, 0.5f}));
        Object& hall = world.create("hall");
        hall.setPosition({0.f, 0.f, -7.f});
        auto& occluder = hall.add<ViewOccluder>();
        occluder.centre = {0.f, 4.5f, 0.f};
        occluder.size = {3.f, 9.f, 1.f};
        const VehicleCameras cams = addVehicleCameras(world, bus);
        for (int i = 0; i < 30; ++i) world.frame(1.f / 60.f);
        Run run{cams.chase->object().get<ChaseCamera>()->currentDistance(), occluder.wanted(), 0.f, {}};
        vehicle.control.throttle = 1.f;
        for (int i = 0; i < 60; ++i) world.frame(1.f / 60.f);
        run.wheelTurn = glm::degrees(glm::angle(wheel.localRotation()));
        run.bus = bus.position();
        return run;
    };
    const Run shown = drive(true), unseen = drive(false);
    EXPECT_LT(shown.cameraDistance, 9.5f) << "pulled in before the wall";
    EXPECT_LT(shown.hallWanted, 1.f);
    EXPECT_GT(shown.wheelTurn, 1.f);
    EXPECT_GT(unseen.cameraDistance, 10.f) << "at its distance, through the wall";
    EXPECT_EQ(unseen.hallWanted, 1.f);
    EXPECT_EQ(unseen.wheelTurn, 0.f);
    EXPECT_EQ(unseen.bus, shown.bus) << "the same drive either way";
    EXPECT_GT(unseen.bus.z, 1.f);
}
