// World-to-screen projection against points worked out by hand.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

// Checks how a camera turns world points into pixels and depth, and which main camera a world
// reports as cameras change state. The projection rows share one world, and each row's camera is
// destroyed before the next is made. The live-camera test carries one world through a series of
// changes, so an expectation there depends on the steps before it.
struct Case {
    const char* label;
    Vec3 cameraPos;
    Vec3 cameraEuler;
    Viewport viewport;
    Vec2 screen;
    Vec3 point;
    Vec3 expected;  // x, y pixels (origin bottom left), depth
};

// A 90 degree vertical field of view: at depth d the view spans +-d vertically
// and +-d*aspect horizontally.
const Case kCases[] = {
    {"centre", {0, 0, 0}, {0, 0, 0}, {}, {200, 100}, {0, 0, 10}, {100, 50, 10}},
    {"top edge", {0, 0, 0}, {0, 0, 0}, {}, {200, 100}, {0, 10, 10}, {100, 100, 10}},
    {"right edge (aspect 2)", {0, 0, 0}, {0, 0, 0}, {}, {200, 100}, {20, 0, 10}, {200, 50, 10}},
    {"lower left quarter", {0, 0, 0}, {0, 0, 0}, {}, {200, 100}, {-10, -5, 10}, {50, 25, 10}},
    {"yaw 90 looks along +x", {5, 0, 0}, {0, 90, 0}, {}, {200, 100}, {15, 0, 0}, {100, 50, 10}},
    {"yaw 90: -z is screen right", {5, 0, 0}, {0, 90, 0}, {}, {200, 100}, {15, 0, -20}, {200, 50, 10}},
    {"pitch 90 looks down, +z screen up", {0, 10, 0}, {90, 0, 0}, {}, {100, 100}, {0, 0, 5}, {50, 75, 10}},
    {"right half viewport", {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, {400, 100}, {0, 0, 10}, {300, 50, 10}},
};

}  // namespace

TEST(CameraProjection, MatchesHandComputedPoints) {
    World world;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        Object& o = world.create("cam");
        o.setPosition(c.cameraPos);
        o.setEulerAngles(c.cameraEuler);
        auto& cam = o.add<Camera>();
        // At 90 degrees half the view height equals the depth. The point (-10, -5, 10) at aspect 2
        // then lies at -10/20 and -5/10 of the half extents, so on 200 by 100 pixels it lands at
        // 50, 25.
        cam.fieldOfView = 90.f;
        // The result counts pixels of the whole screen, not of the viewport: the right half of 400
        // starts at 200 and is 200 wide, so its centre is 300.
        cam.viewport = c.viewport;
        const Vec3 s = cam.worldToScreen(c.point, c.screen.x, c.screen.y);
        EXPECT_NEAR(s.x, c.expected.x, 0.01f);
        EXPECT_NEAR(s.y, c.expected.y, 0.01f);
        EXPECT_NEAR(s.z, c.expected.z, 0.01f);
        o.destroy();
    }
}

TEST(CameraProjection, PointBehindTheCameraHasNegativeDepth) {
    World world;
    Object& o = world.create("cam");
    auto& cam = o.add<Camera>();
    EXPECT_LT(cam.worldToScreen({0, 0, -10}, 200, 100).z, 0.f);
}

// The world's live main camera is kept as cameras come and go.
TEST(Camera, TheLiveMainCameraFollowsCamerasSwitchedOffOnAndDestroyed) {
    World world;
    // The cameras the renderer draws, in the order a walk of the world finds them.
    auto drawnInOrder = [&world] {
        // Comparing the two lists checks order as well as membership.
        std::vector<Camera*> walked;
        for (Camera* c : world.findComponents<Camera>())
            if (c->isActiveAndEnabled()) walked.push_back(c);
        return world.system<CameraIndex>().inHierarchyOrder(world) == walked;
    };
    EXPECT_EQ(Camera::liveMain(world), nullptr);
    Object& side = world.create("side");
    side.add<Camera>();
    EXPECT_EQ(Camera::liveMain(world), nullptr) << "not a main camera";
    Object& first = world.create("first");
    auto& a = first.add<Camera>();
    a.isMain = true;
    Object& second = world.create("second");
    auto& b = second.add<Camera>();
    b.isMain = true;
    EXPECT_EQ(Camera::liveMain(world), &a);
    first.setActive(false);
    EXPECT_EQ(Camera::liveMain(world), &b);
    EXPECT_TRUE(drawnInOrder());
    first.setActive(true);
    EXPECT_EQ(Camera::liveMain(world), &b) << "live longest";
    // `first` is now the later of the two to go live but still comes earlier in the hierarchy, so
    // drawing order must not follow the order of going live.
    EXPECT_TRUE(drawnInOrder());
    // `b` dangles from here on; only its address was compared before.
    second.destroy();
    EXPECT_EQ(Camera::liveMain(world), &a);
    EXPECT_TRUE(drawnInOrder());
    a.setEnabled(false);
    EXPECT_EQ(Camera::liveMain(world), nullptr);
    EXPECT_TRUE(drawnInOrder());
    World other;
    EXPECT_EQ(Camera::liveMain(other), nullptr) << "each world its own";
}
