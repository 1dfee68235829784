#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

struct Probe : Behaviour {
    std::string label;
    Ref<Object> activateOnStart;
    explicit Probe(std::string l) : label(std::move(l)) {}
    void awake() override { calls.push_back(label + ".awake"); }
    void start() override {
        calls.push_back(label + ".start");
        if (activateOnStart) activateOnStart->setActive(true);
    }
    void update() override { calls.push_back(label + ".update"); }
    void onApplicationFocus(bool f) override { calls.push_back(label + (f ? ".focus" : ".blur")); }
    void onDestroy() override { calls.push_back(label + ".destroy"); }
};

std::vector<std::string> without(const std::string& part) {
    std::vector<std::string> out;
    for (auto& c : calls)
        if (c.find(part) == std::string::npos) out.push_back(c);
    return out;
}
}  // namespace

TEST(Lifecycle, AwakeWaitsForTheSceneThenStartPrecedesTheFirstUpdate) {
    calls.clear();
    World w;
    w.registerScene("S", [](World& world) {
        auto& a = world.create("a");
        a.add<Probe>("a");
        calls.push_back("built");
    });
    w.loadStartScene();
    w.frame(1.f / 60);
    w.frame(1.f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "a.awake", "a.start", "a.update", "a.update"}));
}

TEST(Lifecycle, ObjectActivatedDuringStartStartsBeforeItsFirstFrameAfterTheCurrentSequence) {
    calls.clear();
    World w;
    w.registerScene("S", [](World& world) {
        auto& later = world.create("later");
        later.setActive(false);
        later.add<Probe>("later");
        auto& first = world.create("first");
        first.add<Probe>("first").activateOnStart = later;
        world.create("second").add<Probe>("second");
    });
    w.loadStartScene();
    w.frame(1.f / 60);
    EXPECT_EQ(without(".update"),
              (std::vector<std::string>{"first.awake", "second.awake", "first.start", "later.awake",
                                        "second.start", "later.start"}));
    // All three run their first update in that same frame, after every start.
    const auto firstUpdate = std::find(calls.begin(), calls.end(), "later.update");
    ASSERT_NE(firstUpdate, calls.end());
    EXPECT_GT(firstUpdate - calls.begin(), std::find(calls.begin(), calls.end(), "later.start") - calls.begin());
}

TEST(Lifecycle, InactiveParentKeepsChildrenAsleepAndFocusReachesLiveBehaviours) {
    calls.clear();
    World w;
    auto& parent = w.create("p");
    parent.setActive(false);
    auto& child = parent.createChild("c");
    child.add<Probe>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(calls, std::vector<std::string>{"c.awake"});
    w.setFocus(false);
    w.setFocus(true);
    EXPECT_EQ(calls.back(), "c.focus");
    EXPECT_EQ(calls[calls.size() - 2], "c.blur");
}

TEST(Lifecycle, SceneChangeDestroysAllButKeptObjects) {
    calls.clear();
    World w;
    w.registerScene("A", [](World& world) {
        world.create("kept").add<Probe>("kept").object().keepAcrossScenes();
        world.create("local").add<Probe>("local");
    });
    w.registerScene("B", [](World& world) { world.create("b").add<Probe>("b"); });
    w.loadStartScene();
    w.frame(0.016f);
    w.loadScene("B");
    EXPECT_EQ(w.sceneName(), "B");
    EXPECT_NE(w.find("kept"), nullptr);
    EXPECT_EQ(w.find("local"), nullptr);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "local.destroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "kept.destroy"), calls.end());
}

TEST(Lifecycle, BackgroundLoadSwitchesOverLaterFrames) {
    World w;
    w.registerScene("A", [](World&) {});
    w.registerScene("B", [](World& world) { world.create("inB"); });
    w.loadStartScene();
    auto load = w.loadSceneAsync("B");
    EXPECT_FALSE(load->isDone());
    w.frame(0.016f);
    EXPECT_EQ(w.sceneName(), "A");
    w.frame(0.016f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(w.sceneName(), "B");
    EXPECT_NE(w.find("inB"), nullptr);
}

namespace {
struct Wheel : Component {};
struct Horn : Component {};
// Looks for its neighbour while the object is being destroyed.
struct Watcher : Behaviour {
    bool hornWhenDestroyed = false;
    void onDestroy() override { hornWhenDestroyed = get<Horn>() != nullptr; }
};
}  // namespace

// get<T> answers what the object holds now: a component added after a miss
// is found, and one already destroyed is not, even from an onDestroy.
TEST(Lifecycle, ComponentLookupFollowsAddsAndDestroys) {
    World w;
    auto& o = w.create("o");
    EXPECT_EQ(o.get<Wheel>(), nullptr);
    auto& wheel = o.add<Wheel>();
    EXPECT_EQ(o.get<Wheel>(), &wheel);
    EXPECT_EQ(o.get<Component>(), &wheel) << "the first that is a T";
    EXPECT_EQ(o.get<Horn>(), nullptr);
    o.add<Horn>();
    EXPECT_NE(o.get<Horn>(), nullptr);

    // Horn is destroyed before the watcher added after it hears onDestroy.
    auto& watched = w.create("watched");
    watched.add<Horn>();
    auto& watcher = watched.add<Watcher>();
    w.frame(1.f / 60);
    ASSERT_NE(watched.get<Horn>(), nullptr);
    watched.destroy();
    EXPECT_FALSE(watcher.hornWhenDestroyed);
    EXPECT_EQ(watched.get<Horn>(), nullptr);
}

// World poses under parents that are at rest and under moved ones agree with
// the composed transforms, and physics' poses land in the parent's frame.
TEST(Lifecycle, WorldPoseUnderStillAndMovedParents) {
    World w;
    auto& still = w.create("still");
    auto& moved = w.create("moved");
    moved.setPosition({10.f, 0.f, -4.f});
    moved.setEulerAngles({0.f, 90.f, 0.f});
    moved.setLocalScale(2.f);
    for (Object* parent : {&still, &moved}) {
        SCOPED_TRACE(parent->name());
        auto& child = parent->createChild("child");
        child.setLocalPosition({1.f, 2.f, 3.f});
        child.setLocalEulerAngles({0.f, 30.f, 0.f});
        const Mat4 expected = parent->worldMatrix() * glm::translate(Mat4(1.f), Vec3{1.f, 2.f, 3.f}) *
                              glm::mat4_cast(child.localRotation());
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(child.worldMatrix()[c][r], expected[c][r], 1e-5f);
        EXPECT_NEAR(glm::distance(child.position(), Vec3(expected[3])), 0.f, 1e-5f);

        const Vec3 p{5.f, 0.5f, 7.f};
        const Quat q = fromEuler(0.f, 45.f, 0.f);
        child.setPoseFromPhysics(p, q);
        EXPECT_NEAR(glm::distance(child.position(), p), 0.f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(child.rotation(), q)), 1.f, 1e-5f);
        child.setPosition(-p);
        EXPECT_NEAR(glm::distance(child.position(), -p), 0.f, 1e-4f);
    }
    EXPECT_EQ(still.createChild("c").position(), Vec3(0.f));
}

namespace {
// Counts its updates; on its next update shows one object and hides another.
struct Switcher : Behaviour {
    Ref<Object> show, hide;
    int updates = 0;
    void update() override {
        ++updates;
        if (show) show->setActive(true);
        if (hide) hide->setActive(false);
        show = hide = Ref<Object>();
    }
};
}  // namespace

// A behaviour shown by an earlier one's update runs its own in that same
// frame, and one hidden by it does not, wherever they stand in the order.
TEST(Lifecycle, ShownAndHiddenDuringAFrameAreHeardAsTheirTurnComes) {
    World w;
    auto& first = w.create("first").add<Switcher>();
    auto& later = w.create("later").add<Switcher>();
    auto& hidden = w.create("hidden").add<Switcher>();
    auto& quiet = w.create("quiet").add<Switcher>();
    w.frame(1.f / 60);  // all started
    later.object().setActive(false);
    w.frame(1.f / 60);  // the walk now leaves "later" out
    ASSERT_EQ(later.updates, 1);

    first.show = later.object();
    first.hide = hidden.object();
    w.frame(1.f / 60);
    EXPECT_EQ(first.updates, 3);
    EXPECT_EQ(later.updates, 2) << "shown before its turn: heard this frame";
    EXPECT_EQ(hidden.updates, 2) << "hidden before its turn: not heard";
    EXPECT_EQ(quiet.updates, 3);

    // Shown by one that comes after it: its turn has passed.
    quiet.show = hidden.object();
    w.frame(1.f / 60);
    EXPECT_EQ(hidden.updates, 2);
    w.frame(1.f / 60);
    EXPECT_EQ(hidden.updates, 3);
}
