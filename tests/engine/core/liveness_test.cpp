/*
 * Checks that a destroyed object or component reads as absent through its Ref, and that the static
 * instances build on this. Controller and Director claim their instance in awake, one per scene
 * and the other for the whole run; being static, those instances outlive any one World.
 */
#include <gtest/gtest.h>

#include "engine/core/instance.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
struct Controller : Behaviour {
    static inline Instance<Controller> instance;
    int id = 0;
    void awake() override { instance.claim(*this); }
};
struct Director : Behaviour {
    static inline Instance<Director> instance;
    int mode = 0;
    void awake() override { instance.claimRunWide(*this); }
};
}  // namespace

// Both refs turn absent at destroy() itself, before the next frame runs.
TEST(Liveness, DestroyedObjectAndComponentReadAsAbsent) {
    World w;
    auto& o = w.create("o");
    auto& c = o.add<Controller>();
    Ref<Object> ro = o;
    Ref<Controller> rc = c;
    ASSERT_TRUE(ro && rc);
    o.destroy();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
    w.frame(0.016f);
    w.frame(0.016f);  // memory freed; the refs still read absent
    EXPECT_FALSE(ro);
}

// The claim from scene A must not block the one from scene B: its holder died in the scene change.
TEST(Liveness, SceneControllerOfTheNextSceneRegistersInPlaceOfTheDestroyedOne) {
    World w;
    w.registerScene("A", [](World& world) { world.create("c").add<Controller>().id = 1; });
    w.registerScene("B", [](World& world) { world.create("c").add<Controller>().id = 2; });
    w.loadStartScene();
    ASSERT_TRUE(Controller::instance);
    EXPECT_EQ(Controller::instance->id, 1);
    w.loadScene("B");
    ASSERT_TRUE(Controller::instance);
    EXPECT_EQ(Controller::instance->id, 2);
}

TEST(Liveness, SecondRunWideObjectDestroysItselfAndTheFirstKeepsItsState) {
    World w;
    // The builder never asks to keep the object, so its survival past the next scene comes from
    // claimRunWide.
    w.registerScene("Splash", [](World& world) { world.create("director").add<Director>().mode = 7; });
    w.registerScene("Later", [](World& world) { world.create("director2").add<Director>().mode = 1; });
    w.loadStartScene();
    w.loadScene("Later");
    ASSERT_TRUE(Director::instance);
    EXPECT_EQ(Director::instance->mode, 7);
    // The second claim found a live holder, so director2 is gone and its mode of 1 with it.
    EXPECT_EQ(w.find("director2"), nullptr);
    EXPECT_NE(w.find("director"), nullptr);
}

TEST(Liveness, HierarchyLookupsByIndexNameAndTag) {
    World w;
    auto& root = w.create("root");
    auto& a = root.createChild("a");
    auto& b = root.createChild("b");
    b.createChild("deep").setTag("Player");
    EXPECT_EQ(root.child(0), &a);
    EXPECT_EQ(root.child(1), &b);
    EXPECT_EQ(root.child(2), nullptr);
    EXPECT_EQ(root.findChild("b/deep"), b.child(0));
    EXPECT_EQ(w.findWithTag("Player"), b.child(0));
    b.setActive(false);
    // An inactive parent hides its tagged child from the search.
    EXPECT_EQ(w.findWithTag("Player"), nullptr);
}
