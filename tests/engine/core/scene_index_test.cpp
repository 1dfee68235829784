/*
 * Checks two kinds of lookup that must keep up with a changing scene: objects by tag, and world
 * poses down a hierarchy. The tag test walks one small scene through tagging, hiding, destroying
 * and creating. The pose test compares what the engine answers with a pose worked out afresh from
 * local values after each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

std::vector<std::string> names(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (const Object* o : objects) out.push_back(o->name());
    return out;
}

TEST(TagIndex, FindsTheFirstActiveObjectInCreationOrderWhateverTheOrderOfTagging) {
    World world;
    Object& a = world.create("a");
    Object& b = world.create("b");
    // c is a child of b, so it can become inactive without being switched off itself.
    Object& c = world.create("c", &b);
    // c is tagged before a on purpose: a result in tagging order would put c first.
    c.setTag("Player");
    a.setTag("Player");
    EXPECT_EQ(world.findWithTag("Player"), &a);
    EXPECT_EQ(names(world.findAllWithTag("Player")), (std::vector<std::string>{"a", "c"}));

    a.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), &c);
    b.setActive(false);  // c goes with its parent
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    b.setActive(true);
    // Retagging must take c out of the old tag's results as well as put it into the new one's.
    c.setTag("Other");
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findWithTag("Other"), &c);

    a.setActive(true);
    a.destroy();
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    world.frame(1.f / 60);  // frees a
    // Created after a's memory is freed, d must still sort behind c, whatever address it is given.
    Object& d = world.create("d");
    d.setTag("Other");
    EXPECT_EQ(names(world.findAllWithTag("Other")), (std::vector<std::string>{"c", "d"}));
    // b was never given a tag, and with a gone it is the first such object in creation order.
    EXPECT_EQ(world.findWithTag("Untagged"), &b);
}

// The world pose composed from the local values, without any cache.
Mat4 composed(const Object& o) {
    // Scale applies first, then rotation, then translation; another order would give a different
    // matrix.
    const Mat4 local = glm::translate(Mat4(1.f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                       glm::scale(Mat4(1.f), o.localScale());
    return o.parent() ? composed(*o.parent()) * local : local;
}

TEST(WorldPose, FollowsEveryChangeAboveAndHere) {
    World world;
    Object& root = world.create("root");
    Object& arm = root.createChild("arm");
    Object& hand = arm.createChild("hand");
    Object& other = world.create("other");
    root.setLocalPosition({1.f, 2.f, 3.f});
    arm.setLocalPosition({0.f, 0.f, 4.f});
    hand.setLocalPosition({0.5f, 0.f, 0.f});
    other.setLocalPosition({-10.f, 0.f, 0.f});

    struct Change {
        const char* label;
        std::function<void()> apply;
    };
    // The changes run in order on one tree and are not undone. The root's quarter turn and scale
    // of 2 are therefore still in force when the arm is placed in world terms.
    const Change changes[] = {
        {"root moves", [&] { root.setLocalPosition({5.f, 0.f, -2.f}); }},
        {"root turns", [&] { root.setLocalEulerAngles({0.f, 90.f, 0.f}); }},
        {"root scales", [&] { root.setLocalScale(2.f); }},
        {"arm turns in the world", [&] { arm.setRotation(fromEuler({0.f, -30.f, 0.f})); }},
        {"arm moves in the world", [&] { arm.setPosition({3.f, 1.f, 3.f}); }},
        {"physics places the arm", [&] { arm.setPoseFromPhysics({7.f, 0.f, 7.f}, fromEuler({0.f, 45.f, 0.f})); }},
        {"the arm changes parent, keeping its pose", [&] { arm.setParent(&other, true); }},
        {"the arm changes parent, keeping its local pose", [&] { arm.setParent(&root); }},
        {"the arm becomes a root", [&] { arm.setParent(nullptr); }},
        {"the old parent moves", [&] { root.setLocalPosition({0.f, 0.f, 0.f}); }},
        {"the hand yaws", [&] { hand.rotateYaw(15.f); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.label);
        // Read first, so a stale pose would be kept.
        (void)hand.worldMatrix();
        (void)hand.rotation();
        c.apply();
        const Mat4 want = composed(hand);
        const Mat4 got = hand.worldMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], want[col][row], 1e-4f);
        const Vec3 p = hand.position();
        EXPECT_NEAR(p.x, want[3][0], 1e-4f);
        EXPECT_NEAR(p.z, want[3][2], 1e-4f);
        // The rotation is compared by the direction it gives to kForward, since q and -q mean the
        // same turn. Normalizing removes the scale that the matrix still carries.
        const Quat q = hand.rotation();
        const Vec3 f = q * kForward;
        const Vec3 wantF = glm::normalize(Vec3(want * Vec4(kForward, 0.f)));
        EXPECT_NEAR(glm::dot(f, wantF), 1.f, 1e-4f);
    }
}

}  // namespace
