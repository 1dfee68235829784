/*
 * Checks that trigger overlaps are reported as enter, stay and exit to both sides, however an
 * overlap begins or ends: by driving, teleporting, switching off, destroying or hiding inside a
 * callback. Fixture sets up a trigger zone at the origin and a bus that waits outside it, each
 * with a Listener that writes down what it hears. Tests move or switch the objects, step the world
 * and compare the two records. The bus has two colliders, so one meeting with the zone counts as
 * two overlaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

// Records what a behaviour hears, as "enter:Other" lines.
struct Listener : Behaviour {
    // Enter lines carry the layer of the other collider and exit lines don't, so an exact match
    // has to be written "enter:nose/Front" but "exit:nose".
    std::vector<std::string> heard;
    int stays = 0;
    void onTriggerEnter(Collider& c) override { heard.push_back("enter:" + c.object().name() + "/" + c.layer()); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& c) override { heard.push_back("exit:" + c.object().name()); }
};

struct Fixture {
    // Declared first because members are initialised in order and the two references below are
    // made from it.
    World world;
    Object& zone = world.create("zone");
    Object& bus = world.create("bus");
    Listener* zoneEars;
    Listener* busEars;
    Body* busBody;

    // The zone reaches 2 m each way from the origin, and the bus starts at x = -10, clear of it.
    Fixture() {
        zone.setTag("Patrol");
        zone.add<Collider>(Collider::box({4.f, 4.f}, true));
        zoneEars = &zone.add<Listener>();
        bus.setPosition({-10.f, 0.f, 0.f});
        busBody = &bus.add<Body>(BodyDef{.mass = 1000.f});
        // The nose is a child with a collider but no Body, so it moves with the bus, and its
        // events must reach the bus's Listener. It is a trigger like the zone, which makes the
        // fixture cover two triggers meeting as well as a solid box meeting one.
        Object& nose = bus.createChild("nose");
        nose.setLayer("Front");
        nose.setLocalPosition({0.f, 0.f, 1.f});
        nose.add<Collider>(Collider::box({1.f, 0.5f}, true));
        bus.add<Collider>(Collider::box({2.f, 2.f}));
        busEars = &bus.add<Listener>();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    }
};

}  // namespace

TEST(Triggers, DrivingThroughAZoneEntersStaysAndExits) {
    Fixture f;
    f.busBody->setVelocity({10.f, 0.f});
    f.steps(150);  // 3 s at 10 m/s: well past the zone
    // Both the bus body and the nose (on a child) overlap the zone; the bus hears both.
    auto count = [](const std::vector<std::string>& v, const std::string& s) {
        return std::count(v.begin(), v.end(), s);
    };
    EXPECT_EQ(count(f.zoneEars->heard, "enter:nose/Front"), 1);
    EXPECT_EQ(count(f.zoneEars->heard, "exit:nose"), 1);
    EXPECT_EQ(count(f.zoneEars->heard, "enter:bus/Default"), 1);
    // Two, because the bus hears the zone once through its own box and once through the nose.
    EXPECT_EQ(count(f.busEars->heard, "enter:zone/Default"), 2);
    EXPECT_EQ(count(f.busEars->heard, "exit:zone"), 2);
    EXPECT_GT(f.zoneEars->stays, 0);
    // -10 plus 3 s at 10 m/s is 20: the zone must not slow the bus.
    EXPECT_NEAR(f.bus.position().x, 20.f, 0.1f);
}

TEST(Triggers, ActivationAndDeactivationCountAsEnterAndExit) {
    struct Case {
        const char* label;
        bool deactivateBus;  // else the zone
    };
    for (Case c : {Case{"bus switched off", true}, Case{"zone switched off", false}}) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.bus.setPosition({0.f, 0.f, 0.f});  // a teleport into the zone
        // Switched off before the first step, so bus and zone share a place for three frames
        // without an event. The enter then has to come from the activation alone, as nothing
        // moves.
        f.zone.setActive(false);
        f.steps(3);
        EXPECT_TRUE(f.zoneEars->heard.empty());
        f.zone.setActive(true);  // already overlapping: an enter
        f.steps(2);
        EXPECT_EQ(f.busEars->heard.size(), 2u);
        const int staysBefore = f.zoneEars->stays;
        f.steps(5);
        EXPECT_GT(f.zoneEars->stays, staysBefore);

        Object& gone = c.deactivateBus ? f.bus : f.zone;
        // The side that stays active, since it is the one that must hear the exits.
        Listener* other = c.deactivateBus ? f.zoneEars : f.busEars;
        const size_t before = other->heard.size();
        gone.setActive(false);
        // No frame runs between the switch-off and this check: both exits must arrive during
        // setActive itself.
        ASSERT_EQ(other->heard.size(), before + 2);
        EXPECT_EQ(other->heard.back().rfind("exit:", 0), 0u);
        const int staysAfter = other->stays;
        f.steps(3);
        EXPECT_EQ(other->stays, staysAfter);
        EXPECT_EQ(PhysicsWorld::of(f.world).overlapCount(), 0u);
    }
}

TEST(Triggers, DestroyingAnOverlappingObjectEndsWithAnExit) {
    Fixture f;
    f.bus.setPosition({0.f, 0.f, 0.f});
    f.steps(2);
    ASSERT_EQ(f.zoneEars->heard.size(), 2u);
    f.bus.destroy();
    // Two enters and two exits, with the exits delivered during destroy, before another step.
    EXPECT_EQ(f.zoneEars->heard.size(), 4u);
    f.steps(2);
    EXPECT_EQ(PhysicsWorld::of(f.world).overlapCount(), 0u);
}

TEST(Triggers, AnObjectHidingItselfOnEnterEndsItsOverlapsAtOnce) {
    struct HideOnFinish : Behaviour {
        void onTriggerEnter(Collider& other) override {
            // Switches the object off while its own enter event is still being delivered, so
            // overlaps end in the middle of the dispatch.
            if (other.tag() == "Finish") object().setActive(false);
        }
    };
    Fixture f;
    // Replaces the tag set by the fixture, as the behaviour reacts only to "Finish".
    f.zone.setTag("Finish");
    f.bus.add<HideOnFinish>();
    f.busBody->setVelocity({10.f, 0.f});
    f.steps(100);
    // Also proves that an enter happened, without which the equal counts below could both be zero.
    EXPECT_FALSE(f.bus.activeSelf());
    // The zone heard the body and the nose arrive (same step) and leave with the hide.
    EXPECT_EQ(std::count_if(f.zoneEars->heard.begin(), f.zoneEars->heard.end(),
                            [](const std::string& s) { return s.rfind("exit:", 0) == 0; }),
              std::count_if(f.zoneEars->heard.begin(), f.zoneEars->heard.end(),
                            [](const std::string& s) { return s.rfind("enter:", 0) == 0; }));
    EXPECT_EQ(PhysicsWorld::of(f.world).overlapCount(), 0u);
}

// The behaviours told of an event are copied before the calls, on the stack
// for a few and into a list past that: every one hears it either way.
TEST(Triggers, EveryBehaviourOfAZoneHearsHoweverManyItHas) {
    for (const int many : {1, 16, 17, 40}) {
        SCOPED_TRACE(many);
        Fixture f;
        std::vector<Listener*> more;
        // Starts at 1 because the fixture's zone already has a Listener: for 17, sixteen are
        // added.
        for (int i = 1; i < many; ++i) more.push_back(&f.zone.add<Listener>());
        f.busBody->setVelocity({10.f, 0.f});
        f.steps(150);
        const auto heard = f.zoneEars->heard;
        EXPECT_FALSE(heard.empty());
        for (const Listener* l : more) {
            // Compares the whole record, so the events must also come in the same order for each
            // Listener.
            EXPECT_EQ(l->heard, heard);
            EXPECT_EQ(l->stays, f.zoneEars->stays);
        }
    }
}
