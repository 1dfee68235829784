// Which models a camera draws: a table of scenes, each one model and one
// camera, and whether the model reaches the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

// Checks which renderers are gathered for drawing and which of those a given view keeps. The tests
// build a small world, collect its draw items with gatherDrawItems, turn a camera into a CullView
// and ask isVisible about an item. The table here covers the view's shape, layers, detail distance
// and one-sided parts; later tests cover fog, very thin parts and the gathered list itself. That
// list test applies its changes one after another to a single world, so its steps depend on their
// order.
struct Case {
    const char* label;
    Vec3 at;            // model position; the camera sits at the origin looking along +z
    Vec3 size{1.f};     // model size
    uint32_t layer = render_layers::Default;
    bool parentActive = true;
    uint32_t cameraMask = render_layers::All;
    float detailDistance = 1e9f;
    // Has no default, so a row must spell out the fields before it even where they hold their
    // default values.
    bool visible;
    bool frontOnly = false;  // a flat part seen from its +z only
    // At 0 the model's +z points the way the camera looks, so the camera sees its back; 180 turns
    // the front towards it.
    float yaw = 0.f;         // degrees the model is turned about y
};

// The one-sided rows follow from the angle between the front and the line to the camera. At yaw
// -120 the front points along (-0.87, 0, -0.5); from (3, 0, 20) the camera lies along (-3, 0,
// -20), and the dot product is about 12.6, so it is seen. At -90 straight ahead the product is 0,
// which counts as hidden.
const Case kCases[] = {
    {"inside, straight ahead", {0, 0, 20}, {1, 1, 1}, render_layers::Default, true, render_layers::All, 1e9f, true},
    {"outside, behind the camera", {0, 0, -20}, {1, 1, 1}, render_layers::Default, true, render_layers::All, 1e9f, false},
    {"outside, far to the side", {200, 0, 20}, {1, 1, 1}, render_layers::Default, true, render_layers::All, 1e9f, false},
    {"outside, beyond the far clip", {0, 0, 600}, {1, 1, 1}, render_layers::Default, true, render_layers::All, 1e9f, false},
    // Its centre is well left of the view, but the long side reaches in.
    {"straddling the left edge", {-40, 0, 20}, {60, 1, 1}, render_layers::Default, true, render_layers::All, 1e9f, true},
    {"straddling the near plane", {0, 0, -2}, {1, 1, 6}, render_layers::Default, true, render_layers::All, 1e9f, true},
    {"inactive parent", {0, 0, 20}, {1, 1, 1}, render_layers::Default, false, render_layers::All, 1e9f, false},
    {"mirror leaves out details", {0, 0, 20}, {1, 1, 1}, render_layers::Detail, true, render_layers::Default, 1e9f, false},
    {"mirror keeps the rest", {0, 0, 20}, {1, 1, 1}, render_layers::Default, true, render_layers::Default, 1e9f, true},
    {"detail beyond the detail distance", {0, 0, 60}, {1, 1, 1}, render_layers::Detail, true, render_layers::All, 30.f, false},
    {"detail within the detail distance", {0, 0, 20}, {1, 1, 1}, render_layers::Detail, true, render_layers::All, 30.f, true},
    {"one-sided, facing the camera", {0, 0, 20}, {1, 1, 0}, render_layers::Default, true, render_layers::All, 1e9f, true, true, 180.f},
    {"one-sided, turned away", {0, 0, 20}, {1, 1, 0}, render_layers::Default, true, render_layers::All, 1e9f, false, true, 0.f},
    {"one-sided, edge on", {0, 0, 20}, {1, 1, 0}, render_layers::Default, true, render_layers::All, 1e9f, false, true, -90.f},
    {"one-sided, turned but still towards it", {3, 0, 20}, {1, 1, 0}, render_layers::Default, true, render_layers::All, 1e9f, true, true, -120.f},
};

}  // namespace

TEST(Culling, CameraDrawsWhatItCanSee) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        World world;
        Object& cam = world.create("Camera");
        auto& camera = cam.add<Camera>();
        // Set here so that the row at 600 m lies past it whatever the camera's default is.
        camera.farClip = 500.f;
        camera.cullingMask = c.cameraMask;
        camera.detailDistance = c.detailDistance;
        Object& parent = world.create("Group");
        Object& model = parent.createChild("Model");
        // The group stays at the origin unturned, so this is the model's place in the world too.
        model.setPosition(c.at);
        model.setEulerAngles({0.f, c.yaw, 0.f});
        auto& mr = model.add<MeshRenderer>();
        mr.size = c.size;
        mr.frontOnly = c.frontOnly;
        mr.layer = c.layer;
        // Switched off last, with the renderer already in place, so the change has to reach a
        // child that was live before.
        parent.setActive(c.parentActive);

        const CullView view = cullViewOf(camera, 16.f / 9.f);
        const auto items = gatherDrawItems(world);
        // A model counts as seen only if it is both gathered and passed by isVisible, so a row
        // does not say which of the two dropped it.
        const bool seen = std::any_of(items.begin(), items.end(),
                                      [&](const DrawItem& it) { return it.renderer == &mr && isVisible(it, view); });
        EXPECT_EQ(seen, c.visible);
    }
}

TEST(Culling, OpaqueFogCapsTheFarClip) {
    World world;
    Object& cam = world.create("Camera");
    auto& camera = cam.add<Camera>();
    camera.farClip = 1500.f;
    Object& model = world.create("Far");
    model.setPosition({0, 0, 900});
    model.add<MeshRenderer>();
    const auto items = gatherDrawItems(world);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(isVisible(items[0], cullViewOf(camera, 1.f)));
    // The nearer limit wins: 900 m is inside the far clip of 1500 but past the fog's 700.
    EXPECT_FALSE(isVisible(items[0], cullViewOf(camera, 1.f, 700.f)));
}

// The renderers are listed without a walk each frame: after every kind of
// change the list is still exactly what a walk of the hierarchy finds, in
// its order.
TEST(Culling, TheKeptRendererListFollowsEveryChange) {
    World world;
    Object& group = world.create("Group");
    Object& a = group.createChild("A");
    auto& ra = a.add<MeshRenderer>();
    Object& b = world.create("B");
    auto& rb = b.add<MeshRenderer>();
    // Filled in by a later step, so the steps capture it by reference and read it when they run.
    Object* c = nullptr;
    MeshRenderer* rc = nullptr;
    auto walked = [&] {
        std::vector<const MeshRenderer*> out;
        for (MeshRenderer* r : world.findComponents<MeshRenderer>())
            if (r->enabled()) out.push_back(r);
        return out;
    };
    // Each step starts from what the last one left. The renderer switched on under a group that is
    // still off must wait for the group, and the second renderer on B is made after C's yet
    // belongs ahead of it in the list.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"as built", [] {}},
        {"a group switched off", [&] { group.setActive(false); }},
        {"the group on again", [&] { group.setActive(true); }},
        {"a renderer switched off", [&] { ra.setEnabled(false); }},
        {"its group switched off", [&] { group.setActive(false); }},
        {"the renderer on again, its group still off", [&] { ra.setEnabled(true); }},
        {"the group on again too", [&] { group.setActive(true); }},
        {"a renderer switched off", [&] { rb.setEnabled(false); }},
        {"an object made", [&] { c = &world.create("C"); rc = &c->add<MeshRenderer>(); }},
        {"a renderer added to an object there already", [&] { b.add<MeshRenderer>(); }},
        {"the switched-off renderer on again", [&] { rb.setEnabled(true); }},
        {"an object destroyed", [&] { c->destroy(); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        // The lists are compared after a whole frame, not straight after the change.
        world.frame(1.f / 60.f);
        std::vector<const MeshRenderer*> listed;
        for (const DrawItem& it : gatherDrawItems(world)) listed.push_back(it.renderer);
        // Comparing whole vectors also catches a renderer listed twice or out of order.
        EXPECT_EQ(listed, walked());
    }
    (void)rc;
}

// A small view leaves out what its picture shows narrower than its
// `smallestPixels`: a mini map 60 m above the ground, 158 pixels high,
// about 3.8 pixels to the metre at the ground.
TEST(Culling, ASmallViewLeavesOutWhatIsNarrowerThanItsPixels) {
    // Worked from the camera below: 158 / (2 * 60 * tan 20°) is about 3.6 pixels to the metre. The
    // standing leaf, 0.05 m wide, covers about 0.2 pixels and is dropped at a limit of 0.5; the
    // 0.2 m line covers about 0.7 and stays. Turned 45 degrees, the leaf's box is (0.05 + 1) *
    // 0.71 = 0.74 m wide, nearly 3 pixels.
    struct Thin {
        const char* label;
        Vec3 size;
        float yaw;
        // Zero turns the test off.
        float smallestPixels;
        // With zero, metres cannot be turned into pixels, so nothing is dropped for being thin.
        int heightPixels;
        bool visible;
    } const cases[] = {
        {"a door leaf standing, seen from above", {0.05f, 2.f, 1.f}, 0.f, 0.5f, 158, false},
        {"the same leaf laid flat", {2.f, 0.05f, 1.f}, 0.f, 0.5f, 158, true},
        {"the leaf turned across the view: its box is wide", {0.05f, 2.f, 1.f}, 45.f, 0.5f, 158, true},
        {"a lane line, 0.2 m wide", {0.2f, 0.02f, 60.f}, 0.f, 0.5f, 158, true},
        {"a view that leaves nothing out", {0.05f, 2.f, 1.f}, 0.f, 0.f, 158, true},
        {"a picture of unknown size", {0.05f, 2.f, 1.f}, 0.f, 0.5f, 0, true},
    };
    for (const Thin& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        Object& eye = world.create("Mini");
        eye.setPosition({0, 60, 0});
        // Looking straight down needs +z as the up direction, because the usual +y is parallel to
        // the view and would leave the rotation undefined.
        eye.setRotation(glm::quatLookAtLH(Vec3{0, -1, 0}, Vec3{0, 0, 1}));
        auto& cam = eye.add<Camera>();
        cam.fieldOfView = 40.f;
        cam.smallestPixels = c.smallestPixels;
        Object& part = world.create("Part");
        // Raised by half its height so that it stands on the ground at y = 0.
        part.setPosition({0, c.size.y / 2, 0});
        part.setEulerAngles({0, c.yaw, 0});
        auto& mr = part.add<MeshRenderer>();
        mr.size = c.size;
        world.frame(1.f / 60.f);
        const auto items = gatherDrawItems(world);
        ASSERT_EQ(items.size(), 1u);
        // The zero in the fog's place sets no cap, otherwise the rows expected to be visible at 60
        // m would fail.
        EXPECT_EQ(isVisible(items[0], cullViewOf(cam, 1.6f, 0.f, c.heightPixels)), c.visible);
    }
}
