// Beside the help label the HUD keeps telling the player what to do: the
// objective line, a notice and chime per City stop taken, the engine
// button's face and its hint, the parking guide in a bay and the bay guide
// on the way into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/input/input_routing.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_sensors.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/city_level1.h"
#include "game/level/frontcheck.h"
#include "game/level_ui/bay_guide.h"
#include "game/level_ui/control_faces.h"
#include "game/level_ui/engine_face.h"
#include "game/level_ui/objective_line.h"
#include "game/level_ui/parking_guide.h"
#include "game/sound/audio_clips_source.h"
#include "level_ui_fixture.h"

using namespace game;

namespace {

// Adds the sound clips to the level's interface, so that a stop's chime can be found in the sound
// manager's history, and gives short ways to the texts the tests read.
class ObjectivesTest : public LevelUiTest {
protected:
    void SetUp() override {
        LevelUiTest::SetUp();
        world().create("Clips").add<AudioClipsSource>().LoadGameClips();
    }
    std::string line() { return world().findComponent<ObjectiveLine>()->Label->text; }
    engine::Text& notice() { return *world().findComponent<StopNotice>()->Label; }
    // Counts over the whole history, which only grows as sounds are played here, so a test
    // compares the result with an earlier count instead of expecting a fixed number.
    long chimes() {
        const auto& played = SoundManager::Instance()->_FGAudioSource->history();
        return std::count(played.begin(), played.end(), "stop_chime");
    }
    // Makes a trigger box carrying the tag of a stop. With shown false it starts inactive, like
    // the later stops of a route that aren't due yet.
    engine::Collider& stop(const char* tag, bool shown) {
        engine::Object& v = world().create(tag);
        v.setTag(tag);
        v.setPosition({0.f, 0.f, 200.f});  // away from the bus: taken by hand below
        auto& c = v.add<engine::Collider>(engine::Collider::box({4.f, 16.f}, true));
        v.setActive(shown);
        return c;
    }
};

}  // namespace

// Takes the three stops of a City route in order and checks after each one that the objective
// line, the notice, the help label and the chime moved on together. The steps build on each other:
// every row expects the state left by the row before.
TEST_F(ObjectivesTest, TheLineFollowsTheCityRouteAndEachStopTakenChimesWithANotice) {
    director->GameMode = 1;
    director->CityLevels = 1;  // pick up, drop, drop
    auto& route = bus->add<CityLevel1>();
    route.Help = *hud.help;
    engine::Collider& first = stop("BusStop", true);
    engine::Collider& second = stop("LastStop", false);
    engine::Collider& third = stop("LastStop1", false);
    route.Level2Drop1 = second.object();
    route.Level2Drop2 = third.object();
    // Lets the route and the line start before the first text is read. No stop has been taken yet,
    // so the notice must still be hidden.
    frames(2);
    EXPECT_EQ(line(), "Stop 1 of 3: pick up passengers");
    EXPECT_FALSE(notice().object().activeSelf());

    const struct {
        engine::Collider* stop;
        const char* line;
        const char* notice;
        const char* help;
    } steps[] = {
        {&first, "Stop 2 of 3: drop off passengers", "Stop 1 of 3 done: passengers picked up",
         "Drop The Passengers To Bus Stop"},
        {&second, "Stop 3 of 3: drop off passengers", "Stop 2 of 3 done: passengers dropped off",
         "Drop The Passengers To Next Bus Stop"},
        {&third, "Terminal: park in the bay", "Stop 3 of 3 done: passengers dropped off", kParkAtTerminal},
    };
    long chimed = chimes();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        // Reports the bus inside the stop directly, without driving there. The stops stand 200 m
        // away, so no real contact can take one a second time.
        route.stayInside(*s.stop, 0.f);
        frames(1);
        EXPECT_EQ(line(), s.line);
        EXPECT_EQ(notice().text, s.notice);
        EXPECT_TRUE(notice().object().activeSelf());
        EXPECT_EQ(hud.help->text, s.help) << "the help label keeps the route's own texts";
        // The count goes up by one per row, so a missing chime fails the test and so does a double
        // one.
        EXPECT_EQ(chimes(), ++chimed);
    }
    run(StopNotice::kSeconds + 0.1);
    EXPECT_FALSE(notice().object().activeSelf()) << "the notice is short";
}

// Here no route component exists: the line has to change from the stop to the terminal by the text
// of the help label alone.
TEST_F(ObjectivesTest, OnTheHighwayTheLineSaysTheStopThenTheTerminal) {
    director->GameMode = 0;
    frames(1);
    EXPECT_EQ(line(), "Bus stop: pick up passengers");
    hud.help->text = kParkAtTerminal;  // what boarding leaves there
    frames(1);
    EXPECT_EQ(line(), "Terminal: park in the bay");
}

TEST_F(ObjectivesTest, TheEngineButtonSaysWhatItDoesAndTheThrottleWithTheEngineOffGetsAHint) {
    auto& hint = *world().findComponent<EngineOffHint>();
    // The fixture builds its HUD without a vehicle, so the hint is given the bus's controller by
    // hand.
    hint.Vehicle = *vehicle;
    auto& face = *world().findComponent<EngineButtonFace>();
    frames(2);
    EXPECT_EQ(face.Caption->text, "STOP") << "levels start with the engine running";
    vehicle->control.throttle = 1.f;
    frames(1);
    EXPECT_FALSE(hint.Label->object().activeSelf()) << "a running engine needs no hint";

    // The throttle is still at 1 from the step above, so stopping the engine is enough to bring up
    // the hint; no new press is made.
    vehicle->stopEngine();
    frames(2);
    EXPECT_EQ(face.Caption->text, "START");
    EXPECT_EQ(hint.Label->text, "Engine off: press E or START");
    EXPECT_TRUE(hint.Label->object().activeSelf());
    vehicle->control.throttle = 0.f;
    // Checks the hint on both sides of its time: 0.2 s before kSeconds is up it still shows, and
    // 0.4 s later, 0.2 s past the end, it is gone.
    run(EngineOffHint::kSeconds - 0.2);
    EXPECT_TRUE(hint.Label->object().activeSelf());
    run(0.4);
    EXPECT_FALSE(hint.Label->object().activeSelf()) << "shown for 2 s after the last press";
}

TEST_F(ObjectivesTest, WithTheNoseInTheFrontZoneTheGuideCountsDownTheTailsWayIn) {
    // A short bay along +z for the 12 m bus: front zone at its far end, back zone at its near end.
    engine::Object& front = world().create("FrontZone");
    front.setPosition({0.f, 0.f, 4.f});
    front.add<engine::Collider>(engine::Collider::box({3.6f, 3.f}, true));
    engine::Object& back = world().create("BackZone");
    back.setPosition({0.f, 0.f, -4.f});
    back.add<engine::Collider>(engine::Collider::box({3.6f, 3.f}, true));
    // The back zone starts inactive and is handed to the front zone's check, so the guide has to
    // measure the way to a zone that may not be active yet.
    back.setActive(false);
    front.add<Frontcheck>().back = back;
    // The fixture's bus, 12 m long, with its nose and tail sensors.
    engine::addVehicleSensors(*bus, 12.f, 2.5f);
    auto& guide = *world().findComponent<ParkingGuide>(true);
    guide.start();  // the bay was made after the HUD

    const struct {
        float busZ;
        bool shown;
        const char* text;
    } cases[] = {
        {-20.f, false, ""},                  // nose short of the front zone
        {-3.f, true, "Tail: 2.9 m to go"},   // nose just in, the tail well short of the back zone
        {-0.5f, true, "Tail: 0.4 m to go"},
        {0.f, true, "Tail in the bay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busZ);
        bus->setPosition({0.f, 0.f, c.busZ});
        // The new position has to pass through the trigger contacts before the guide can show it,
        // so the panel is read after a few frames and not at once.
        frames(3);
        EXPECT_EQ(guide.Panel->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(guide.Label->text, c.text);
        }
    }
}

TEST_F(ObjectivesTest, TheGuideShowsOnlyForTheBayTheObjectiveIsAt) {
    // The tail parked in the bay each time: a stop before and after boarding, the
    // terminal before and after the help label sends the bus there.
    engine::addVehicleSensors(*bus, 12.f, 2.5f);
    const struct {
        const char* label;
        bool terminal;
        int boarded;
        const char* help;
        bool shown;
    } cases[] = {
        {"stop to board", false, 0, "", true},
        {"stop boarded", false, 12, "", false},
        {"terminal too early", true, 0, "Pick Up The Passengers From Bus Stop", false},
        {"terminal as the goal", true, 0, kParkAtTerminal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both zones hang under one parent, so destroying the bay at the end of the case takes
        // them away together and the next case has a single bay to find.
        engine::Object& bay = world().create("Bay");
        engine::Object& front = bay.createChild("FrontZone");
        front.setPosition({0.f, 0.f, 4.f});
        front.add<engine::Collider>(engine::Collider::box({3.6f, 3.f}, true));
        engine::Object& back = bay.createChild("BackZone");
        back.setPosition({0.f, 0.f, -4.f});
        back.add<engine::Collider>(engine::Collider::box({3.6f, 3.f}, true));
        // The check on the back zone tells the two kinds of bay apart: Backcheck with the help
        // label for the terminal, Backcheck1 with its passenger count for a stop.
        if (c.terminal) {
            back.add<Backcheck>().Help = *hud.help;
            hud.help->text = c.help;
        } else {
            back.add<Backcheck1>().TotalPassengers = c.boarded;
        }
        back.setActive(false);
        front.add<Frontcheck>().back = back;
        auto& guide = *world().findComponent<ParkingGuide>(true);
        // Each case makes a new bay, so the guide is started again to pick it up in place of the
        // destroyed one.
        guide.start();
        bus->setPosition({0.f, 0.f, 0.f});
        frames(3);
        EXPECT_EQ(guide.Panel->activeSelf(), c.shown);
        // The bus leaves before the bay is destroyed, so contacts end while the zones still exist.
        // The frame after the destruction clears the old bay before the next one is made.
        bus->setPosition({0.f, 0.f, -40.f});
        frames(2);
        bay.destroy();
        frames(1);
    }
}

TEST_F(ObjectivesTest, TheBayGuideReadsHowTheBusStandsToTheBayAndPointsBackAfterAnOvershoot) {
    // One bay along +z, its middle at z = 100; the bus (12 m long) placed about it.
    engine::Object& live = world().create("StopGroup");
    engine::Object& stopZone = world().create("StopZone");
    auto& stop = stopZone.add<Backcheck1>();
    BayGuide& guide = *hud.bayGuide;
    // The first three pairs are the bay's middle, its direction and its size, all in the ground
    // plane as x and z. The stop's check comes along because its passenger count decides whether
    // the bay is still wanted.
    guide.Bays = {{{{0.f, 100.f}, {0.f, 1.f}, {4.f, 16.f}}, live, stop, false}};
    const struct {
        const char* label;
        engine::Vec3 at;
        float yaw;
        int boarded;
        bool shown;
        const char* ahead;
        const char* offset;
        const char* angle;
        bool arrow;
    } cases[] = {
        {"parked straight", {0.f, 0.f, 100.f}, 0.f, 0, true, "In the bay", "Sideways: lined up", "Angle: straight", false},
        {"coming in wide and turned", {1.5f, 0.f, 80.f}, 8.f, 0, true, "Bay: 20.0 m ahead", "Sideways: 1.5 m right",
         "Angle: 8\u00b0 right", false},
        {"close enough to park", {-0.3f, 0.f, 95.f}, -3.f, 0, true, "Bay: 5.0 m ahead", "Sideways: lined up",
         "Angle: straight", false},
        {"left and turned left", {-0.9f, 0.f, 90.f}, -6.f, 0, true, "Bay: 10.0 m ahead", "Sideways: 0.9 m left",
         "Angle: 6\u00b0 left", false},
        {"nose past the far end", {0.f, 0.f, 107.f}, 0.f, 0, true, "Reverse to the stop", "Sideways: lined up",
         "Angle: straight", true},
        {"level with it in the next lane", {-3.5f, 0.f, 101.f}, 0.f, 0, true, "Level with the bay", "Sideways: 3.5 m left",
         "Angle: straight", false},
        {"out of range", {0.f, 0.f, 140.f}, 0.f, 0, false, "", "", "", false},
        {"a stop already boarded", {0.f, 0.f, 90.f}, 0.f, 15, false, "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        stop.TotalPassengers = c.boarded;
        bus->setPosition(c.at);
        bus->setEulerAngles({0.f, c.yaw, 0.f});
        frames(2);
        ASSERT_EQ(guide.Panel->activeSelf(), c.shown);
        // A hidden panel may keep the texts of an earlier case, so they are compared only while it
        // shows.
        if (!c.shown) continue;
        EXPECT_EQ(guide.Ahead->text, c.ahead);
        EXPECT_EQ(guide.Offset->text, c.offset);
        EXPECT_EQ(guide.Angle->text, c.angle);
        EXPECT_EQ(guide.BackArrow->activeSelf(), c.arrow);
        // Green once good enough to park.
        const bool lined = std::string(c.offset) == "Sideways: lined up";
        // Compares both ways: the line must be clearly greener than red when lined up and must not
        // be when it isn't.
        EXPECT_EQ(guide.Offset->color.g > guide.Offset->color.r + 0.2f, lined);
    }
}

TEST_F(ObjectivesTest, TheBayGuideFollowsTheBusTenthByTenth) {
    // The lines are made again only when what they say changes: creeping in
    // by less than a tenth at a time (across a tie, 0.25 m, too), each frame
    // shows the figures printed from where the bus stands then.
    engine::Object& live = world().create("StopGroup");
    engine::Object& stopZone = world().create("StopZone");
    auto& stop = stopZone.add<Backcheck1>();
    BayGuide& guide = *hud.bayGuide;
    guide.Bays = {{{{0.f, 100.f}, {0.f, 1.f}, {4.f, 16.f}}, live, stop, false}};
    // Prints the expected text with the same kind of pattern, so a tie such as 0.75 is rounded by
    // the same rule as a text made by printf.
    const auto printed = [](const char* pattern, float value) {
        char text[64];
        std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
        return std::string(text);
    };
    // Each step is 0.0125 m, so one printed tenth lasts for about eight frames. A text renewed too
    // late would differ from the expected one in the frames just after a change.
    for (int step = 0; step <= 40; ++step) {
        const float z = 99.f + 0.0125f * static_cast<float>(step);  // 1 m to go down to 0.5 m
        // Starts at 0.45 m, outside the range that reads as lined up, so there is a sideways
        // figure to compare in every frame.
        const float x = 0.45f + 0.0125f * static_cast<float>(step);  // 0.45 m right up to 0.95 m
        bus->setPosition({x, 0.f, z});
        bus->setEulerAngles({0.f, 0.f, 0.f});
        frames(1);
        SCOPED_TRACE(step);
        ASSERT_TRUE(guide.Panel->activeSelf());
        // Worked out from the position the bus reports rather than from z, so that both sides
        // start from the same stored float.
        EXPECT_EQ(guide.Ahead->text, printed("Bay: %.1f m ahead", -(bus->position().z - 100.f)));
        EXPECT_EQ(guide.Offset->text, printed("Sideways: %.1f m right", bus->position().x));
    }
}

TEST_F(ObjectivesTest, EachDrivingKeyPressesItsControlOnScreen) {
    // The fixture's HUD has no vehicle to drive, so a second one is built with the bus's
    // controller and takes the place of the first in hud.
    hud = scenes::buildHud(world(), {vehicle, {}, nullptr});
    auto* faces = world().findComponent<ControlFaces>();
    ASSERT_NE(faces, nullptr);
    frames(1);
    // Any colour other than the resting one counts as lit, so the test doesn't depend on the shade
    // a pressed control takes.
    const auto lit = [&](ControlFaces::Face f) {
        const engine::Image& image = *faces->faces[f];
        return image.color != engine::Color::rgb(40, 40, 48);  // the controls' resting pad colour
    };
    const struct {
        const char* key;
        ControlFaces::Face face;
    } cases[] = {
        {"W", ControlFaces::Throttle},   {"Up", ControlFaces::Throttle},   {"S", ControlFaces::Brake},
        {"Space", ControlFaces::Brake},  {"Down", ControlFaces::Brake},    {"A", ControlFaces::SteerLeft},
        {"Left", ControlFaces::SteerLeft}, {"D", ControlFaces::SteerRight}, {"Right", ControlFaces::SteerRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::InputRouter& in = engine::input(world());
        in.releaseAllKeys();
        frames(30);  // the wheel back to straight
        in.beginPoll();
        in.routeKey(engine::keyFromName(c.key), true);
        // Six frames are 0.1 s, time for a steering key to turn the wheel part of the way, so its
        // face can light whether it follows the key or the wheel.
        frames(6);
        // Looks at every face and not just the expected one, so a key that also lights a second
        // control fails.
        for (int f = 0; f < ControlFaces::Count; ++f) {
            EXPECT_EQ(lit(ControlFaces::Face(f)), f == c.face) << "face " << f;
        }
        in.beginPoll();
        in.routeKey(engine::keyFromName(c.key), false);
        // Half a second is longer than the 0.3 s the wheel needs from full lock back to straight,
        // so a steering face has time to go dark too.
        frames(30);
        EXPECT_FALSE(lit(c.face)) << "let go";
    }
}
