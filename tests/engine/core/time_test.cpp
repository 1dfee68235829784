/*
 * Checks how the world's clock drives timers, routines, fixed steps and holds. The tests feed
 * frames of a sixtieth of a second by hand, so they need no sleeping. Waiter is the shared
 * subject: its routine logs a number after each kind of wait, so steps shows how far it got.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.f / 60.f;

struct Waiter : Behaviour {
    std::vector<int> steps;
    Routine run() {
        steps.push_back(1);
        co_await Seconds{3};
        steps.push_back(2);
        co_await NextFrame{};
        steps.push_back(3);
        // The lambda reads go through this, so a test can release the routine from outside at any
        // time.
        co_await WaitUntil{[this] { return go; }};
        steps.push_back(4);
    }
    bool go = false;
};

void runSeconds(World& w, float seconds) {
    // The added half rounds to the nearest frame; a quotient just under 114 would otherwise be cut
    // to 113.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) w.frame(kFrame);
}
}  // namespace

// At full scale the 2 s timer is still pending after 1.9 s and has fired by 2.1 s. At 0.0001 the
// same frames add up to only 0.00021 scaled seconds.
TEST(Time, TimerFiresAfterScaledSecondsAndStallsAtASmallTimeScale) {
    for (float scale : {1.f, 0.0001f}) {
        World w;
        auto& b = w.create("o").add<Waiter>();
        int fired = 0;
        w.time().timeScale = scale;
        b.invoke("LoadAds", 2.f, [&] { ++fired; });
        EXPECT_TRUE(b.isInvoking("LoadAds"));
        runSeconds(w, 1.9f);
        EXPECT_EQ(fired, 0);
        runSeconds(w, 0.2f);
        EXPECT_EQ(fired, scale == 1.f ? 1 : 0) << "time scale " << scale;
    }
}

TEST(Time, RoutineWaitsInScaledTimeAndNeverResumesAfterItsOwnerDies) {
    World w;
    auto& o = w.create("o");
    auto& b = o.add<Waiter>();
    b.startRoutine(b.run());
    // The routine runs up to its first wait inside startRoutine, before any frame.
    EXPECT_EQ(b.steps, std::vector<int>{1});
    runSeconds(w, 2.9f);
    EXPECT_EQ(b.steps.size(), 1u);
    int frames = 0;
    while (b.steps.size() < 2 && frames < 60) {
        w.frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(b.steps, (std::vector<int>{1, 2}));
    // After 2.9 s about 0.1 s is left, which is 6 frames; the seventh allows for rounding.
    EXPECT_LE(frames, 7);
    w.frame(kFrame);
    EXPECT_EQ(b.steps, (std::vector<int>{1, 2, 3}));
    o.destroy();
    b.go = true;
    runSeconds(w, 1.f);
    EXPECT_EQ(b.steps.size(), 3u);
    EXPECT_EQ(w.routines().running(), 0u);
}

TEST(Time, RoutineAndTimerAtSlowTimeScaleAndStopAll) {
    World w;
    auto& b = w.create("o").add<Waiter>();
    w.time().timeScale = 0.0001f;
    b.startRoutine(b.run());
    // Ten seconds at this scale are 0.001 scaled seconds of the three awaited.
    runSeconds(w, 10.f);
    EXPECT_EQ(b.steps.size(), 1u);
    w.time().timeScale = 1.f;
    runSeconds(w, 3.1f);
    EXPECT_EQ(b.steps.size(), 3u);  // waiting for `go` now
    // Stopped before go is set, so only the stop can keep step 4 from being logged.
    b.stopAllRoutines();
    b.go = true;
    runSeconds(w, 0.5f);
    EXPECT_EQ(b.steps.size(), 3u);
}

TEST(Time, TimerOfADestroyedOwnerNeverFires) {
    World w;
    auto& o = w.create("o");
    auto& b = o.add<Waiter>();
    bool fired = false;
    b.invoke("OpenLose", 1.f, [&] { fired = true; });
    o.destroy();
    runSeconds(w, 2.f);
    EXPECT_FALSE(fired);
}

TEST(Time, FixedStepRunsAtFiftyHertzOfScaledTime) {
    struct Counter : Behaviour {
        int n = 0;
        void fixedUpdate() override { ++n; }
    };
    World w;
    auto& c = w.create("o").add<Counter>();
    runSeconds(w, 1.f);
    EXPECT_NEAR(c.n, 50, 1);
    // Half scale turns 60 frames into 0.5 scaled seconds, hence 25 steps. The tolerance of one
    // covers a step that falls just across the end.
    w.time().timeScale = 0.5f;
    c.n = 0;
    runSeconds(w, 1.f);
    EXPECT_NEAR(c.n, 25, 1);
}

TEST(Time, ARoutineWaitingOnAnOwningConditionReleasesItWhenItsOwnerDies) {
    struct Holder : Behaviour {
        // A weak pointer observes the value without keeping it alive, so it expires once the
        // routine's own copies are gone.
        std::weak_ptr<int> seen;
        Routine run() {
            auto shared = std::make_shared<int>(5);
            seen = shared;
            auto ready = [shared] { return *shared == 5; };  // holds at once
            co_await WaitUntil{ready};
            // The value stays 5, so this wait keeps the routine suspended until its owner dies.
            auto never = [shared] { return *shared == 6; };
            co_await WaitUntil{never};
        }
    };
    World w;
    auto& o = w.create("o");
    auto& h = o.add<Holder>();
    h.startRoutine(h.run());
    w.frame(kFrame);
    EXPECT_FALSE(h.seen.expired()) << "the routine is still waiting";
    o.destroy();
    w.frame(kFrame);
    EXPECT_TRUE(h.seen.expired()) << "the routine's frame and its condition are released";
}

TEST(Time, DuringAHoldOnlyBehavioursThatAskForItRunAndTheyGetTheUnscaledDelta) {
    struct Ordinary : Waiter {
        int updates = 0;
        void update() override { ++updates; }
    };
    struct Spinner : Behaviour {
        int updates = 0;
        int held = 0;
        float heldSeconds = 0.f;
        void update() override { ++updates; }
        void heldUpdate(float dt) override {
            ++held;
            heldSeconds += dt;
        }
    };
    World w;
    w.time().timeScale = 0.5f;  // a held frame is not scaled
    auto& ordinary = w.create("ordinary").add<Ordinary>();
    auto& spinner = w.create("spinner").add<Spinner>();
    bool fired = false;
    // At half scale this needs about 6 frames, so the 30 held frames would fire it if timers ran
    // during a hold.
    ordinary.invoke("LoadAds", 0.05f, [&] { fired = true; });
    ordinary.startRoutine(ordinary.run());
    ordinary.go = true;
    w.frame(kFrame);  // both started
    ASSERT_EQ(ordinary.updates, 1);

    bool ready = false;
    w.holdUntil(ordinary, [&] { return ready; }, {});
    // frame() returns false while held and true again once the condition is met.
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(w.frame(kFrame));
    EXPECT_EQ(spinner.held, 30);
    // The sum is 0.5 s; scaled deltas would have given 0.25.
    EXPECT_FLOAT_EQ(spinner.heldSeconds, 30 * kFrame);
    EXPECT_EQ(spinner.updates, 1);
    EXPECT_EQ(ordinary.updates, 1);
    EXPECT_FALSE(fired);
    EXPECT_EQ(ordinary.steps, std::vector<int>{1});

    ready = true;
    // The frame that finds the condition met is already an ordinary one: update runs and
    // heldUpdate does not.
    EXPECT_TRUE(w.frame(kFrame));
    EXPECT_EQ(spinner.held, 30);
    EXPECT_EQ(spinner.updates, 2);
    EXPECT_EQ(ordinary.updates, 2);
    // Twelve frames at half scale give 0.1 s, enough for the 0.05 s timer to finish after the
    // hold.
    runSeconds(w, 0.2f);
    EXPECT_TRUE(fired);
}
