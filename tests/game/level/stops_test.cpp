// The stop's boarding sequence and the terminal, driven through the bus's
// nose and tail sensors entering a bay's two zones.
#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/core/pref_keys.h"
#include "game/level/terminal_waypoint.h"
#include "game/level_ui/markers.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/crowd_walk.h"
#include "game/level/frontcheck.h"
#include "game/sound/audio_clips_source.h"
#include "tests/game/level/level_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

// Parks a bus in a bay and follows the timed sequence that its two zones set off. The nose in the
// front zone wakes the back zone, and the tail in the back zone then starts the stop's or the
// terminal's routine. The tests step the clock past each change and look at cameras, doors, crowd
// and labels, with the count of running routines showing whether anything is pending. The bay and
// the way of parking are shared; the component in the back zone differs.
class StopTest : public LevelTest {
protected:
    // A 16 m bay along +z centred on the origin: front zone at the nose end,
    // back zone (inactive) at the tail end.
    template <class Back>
    Back& bay(Object& parent) {
        // With the zones 3 m deep, the front one spans 4.5 to 7.5 and the back one -7.5 to -4.5. A
        // 12 m bus centred at 0.6 has its nose at 6.6 and its tail at -5.4, inside both.
        Object& front = parent.createChild("FrontZone");
        front.setPosition({0.f, 0.f, 6.f});
        front.add<engine::Collider>(engine::Collider::box({3.6f, 3.f}, true));
        Object& back = parent.createChild("BackZone");
        back.setPosition({0.f, 0.f, -6.f});
        back.add<engine::Collider>(engine::Collider::box({3.6f, 3.f}, true));
        front.add<game::Frontcheck>().back = back;
        Back& b = back.add<Back>();
        // Switched off last: until the nose reaches the front zone, a tail here has nothing to
        // touch.
        back.setActive(false);
        return b;
    }

    game::Backcheck1& stop() {
        Object& root = world().create("Stop");
        auto& s = bay<game::Backcheck1>(root);
        s.main = world().create("MainCam").add<engine::Camera>();
        auto& cut = world().create("CutCam").add<engine::Camera>();
        cut.setEnabled(false);
        s.cutcam = cut;
        s.Canvas = world().create("Canvas");
        Object& pose = world().create("Position");
        // The sequence moves the bus to this pose; parking it 0.6 m away makes the move visible.
        pose.setPosition({0.f, 0.f, 0.f});
        s.Position = pose;
        for (auto* leaf : {&s.bus1leftdoor, &s.bus1rightdoor, &s.bus2leftdoor, &s.bus2rightdoor, &s.bus4leftdoor,
                           &s.bus4rightdoor}) {
            *leaf = world().create("Leaf");
        }
        Object& crowd = world().create("Crowd");
        Object& walker = crowd.createChild("Passenger");
        // The walker faces -x, toward the finish volume, whose near side is at 1.7 + 0.4 = 2.1.
        // From x = 6 that is 3.9 m, less its own 0.3 m radius.
        walker.setPosition({6.f, 0.f, 4.f});
        walker.setEulerAngles({0.f, -90.f, 0.f});
        walker.add<engine::Body>(engine::BodyDef{.fixedRotation = true});
        walker.add<engine::Collider>(engine::Collider::circle(0.3f, true));
        walker.add<game::CrowdWalk>();
        crowd.setActive(false);
        s.Crowd = crowd;
        Object& finish = world().create("Finish");
        finish.setTag("Finish");
        finish.setPosition({1.7f, 0.f, 4.f});
        finish.add<engine::Collider>(engine::Collider::box({0.8f, 3.f}, true));
        finish.setActive(false);
        s.CrowdCollider = finish;
        s.Highwaymarker = world().create("Marker");
        s.HighwayPickUpmarker = world().create("PickUp");
        s.Help = *help;
        s.MoneyText = *notice;
        return s;
    }

    // Parks the bus with its centre `z` metres along the bay, at rest.
    void park(Object& bus, float z) {
        bus.setPosition({0.f, 0.f, z});
        // Several frames, since the front zone has to wake the back zone before the tail can be
        // noticed there.
        frames(3);
    }
};

TEST_F(StopTest, BoardingRunsItsStepsOverSixteenSeconds) {
    Object& bus = makeBus({0.f, 0.f, -40.f});
    auto& s = stop();
    frames(2);
    park(bus, 0.6f);
    ASSERT_EQ(world().routines().running(), 1u) << "the tail in the back zone starts the sequence";

    // These checks sit 0.2 s either side of the camera change at 3 s, which leaves room for the
    // few frames already spent parking.
    run(2.8);
    EXPECT_TRUE(s.main->enabled());
    run(0.4);  // 3.2 s
    EXPECT_FALSE(s.main->enabled());
    EXPECT_TRUE(s.cutcam->enabled());
    EXPECT_FALSE(s.Canvas->activeSelf());
    EXPECT_NEAR(bus.position().z, 0.f, 0.05f) << "placed at the boarding pose";
    EXPECT_NEAR(s.bus1leftdoor->eulerAngles().y, 0.f, 0.01f);

    run(3.0);  // 6.2 s: doors open, crowd walking
    EXPECT_NEAR(s.bus1leftdoor->eulerAngles().y, 90.f, 0.01f);
    // The right leaf swings the other way: a turn of -90 degrees reads back as 270.
    EXPECT_NEAR(s.bus4rightdoor->eulerAngles().y, 270.f, 0.01f);
    EXPECT_TRUE(s.Crowd->activeSelf());
    run(5.5);  // 11.7 s: the walker has reached the door volume and boarded
    // The walker is off while its parent is still on, so it went by boarding and not with the
    // whole crowd.
    EXPECT_FALSE(s.Crowd->child(0)->activeSelf());
    EXPECT_TRUE(s.Crowd->activeSelf());

    run(1.5);  // 13.2 s: cut-scene over, passengers counted
    EXPECT_TRUE(s.main->enabled());
    EXPECT_FALSE(s.cutcam->enabled());
    EXPECT_FALSE(s.Crowd->activeSelf());
    EXPECT_NEAR(s.bus2leftdoor->eulerAngles().y, 0.f, 0.01f);
    EXPECT_EQ(notice->text, "Total Passengers " + std::to_string(s.TotalPassengers));
    EXPECT_EQ(notice->color, engine::colors::green);
    EXPECT_NE(help->text, game::kParkAtTerminal);

    run(3.0);  // 16.2 s
    EXPECT_EQ(help->text, game::kParkAtTerminal);
    EXPECT_EQ(world().routines().running(), 0u);
}

TEST_F(StopTest, TheDoorsAreHeardAsTheyOpenAndClose) {
    world().create("Clips").add<game::AudioClipsSource>().LoadGameClips();
    Object& bus = makeBus({0.f, 0.f, -40.f});
    stop();
    frames(2);
    park(bus, 0.6f);
    auto doors = [] {
        const auto& played = game::SoundManager::Instance()->_FGAudioSource->history();
        return std::count(played.begin(), played.end(), "door");
    };
    run(6.2);
    // Several leaves turn, yet the sound is counted once per opening.
    EXPECT_EQ(doors(), 1) << "open";
    run(7.0);
    EXPECT_EQ(doors(), 2) << "closed at the end of the cut-scene";
}

TEST_F(StopTest, BoardingStallsOutOfFocus) {
    Object& bus = makeBus({0.f, 0.f, -40.f});
    auto& s = stop();
    frames(2);
    park(bus, 0.f);
    // Slowed only after the sequence has begun. 20 s at this scale are 0.002 s of game time, so
    // the 3 s step isn't reached, and the routine stays pending rather than being dropped.
    world().time().timeScale = 0.0001f;
    run(20.0);
    EXPECT_TRUE(s.main->enabled());
    EXPECT_EQ(s.TotalPassengers, 0);
    EXPECT_EQ(world().routines().running(), 1u);
}

TEST_F(StopTest, TailWithoutNoseInTheFrontZoneDoesNothing) {
    Object& bus = makeBus({0.f, 0.f, -40.f});
    stop();
    frames(2);
    // Parked the wrong way round: the tail sits in the front zone, the nose
    // where the (inactive) back zone is.
    bus.setEulerAngles({0.f, 180.f, 0.f});
    park(bus, 0.f);
    run(1.0);
    EXPECT_EQ(world().routines().running(), 0u);
}

// In the rows below, `lowest` is 5 plus 10 times the bus number, plus 5 from a happiness of 60 and
// another 5 from 90. Bus 1 at 89 gives 5 + 10 + 5 = 20, so 20 to 24 passengers may board.
struct PassengerCase {
    int bus;
    int avgHappiness;
    int lowest;
};

class PassengerCountTest : public StopTest, public ::testing::WithParamInterface<PassengerCase> {};

TEST_P(PassengerCountTest, BoardsWithinTheBoundsOfBusAndHappiness) {
    const PassengerCase c = GetParam();
    engine::prefs().setInt(game::keys::AvgHappiness, c.avgHappiness);
    director->BusSelected = c.bus;
    // Each row gets its own repeatable seed: bus 2 at 75 uses 275.
    engine::random::seed(static_cast<uint64_t>(c.bus * 100 + c.avgHappiness));
    Object& bus = makeBus({0.f, 0.f, -40.f});
    auto& s = stop();
    frames(2);
    park(bus, 0.3f);
    run(16.5);
    EXPECT_GE(s.TotalPassengers, c.lowest);
    EXPECT_LE(s.TotalPassengers, c.lowest + 4);
    EXPECT_EQ(notice->text, "Total Passengers " + std::to_string(s.TotalPassengers));
    if (c.bus == 2) {
        EXPECT_NEAR(bus.eulerAngles().y, 180.f, 0.01f) << "the double decker's own boarding pose";
    }
}

// The rows sit on both sides of the limits, 59 and 60, 89 and 90, and one is below zero.
INSTANTIATE_TEST_SUITE_P(ByBusAndClass, PassengerCountTest,
                         ::testing::Values(PassengerCase{0, -5, 5}, PassengerCase{0, 59, 5}, PassengerCase{0, 60, 10},
                                           PassengerCase{0, 95, 15}, PassengerCase{1, 30, 15}, PassengerCase{1, 89, 20},
                                           PassengerCase{1, 90, 25}, PassengerCase{2, 0, 25}, PassengerCase{2, 75, 30},
                                           PassengerCase{2, 100, 35}, PassengerCase{3, 10, 35}, PassengerCase{3, 60, 40},
                                           PassengerCase{3, 90, 45}));

class TerminalTest : public StopTest {};

TEST_F(TerminalTest, AnswersByTheHelpLabel) {
    Object& bus = makeBus({0.f, 0.f, -40.f});
    Object& root = world().create("Terminal");
    bay<game::Backcheck>(root).Help = *help;
    frames(2);

    help->text = "Drop The Passengers To Bus Stop";
    park(bus, 0.f);
    EXPECT_EQ(help->text, "Complete All Objectives");
    EXPECT_EQ(world().routines().running(), 0u) << "the terminal stays armed, nothing pending";

    // The bus leaves and comes back, so that the zones see a new entry. The label is also set
    // again, as the first visit overwrote it.
    park(bus, -40.f);
    help->text = game::kParkAtTerminal;
    park(bus, 0.f);
    EXPECT_EQ(help->text, game::kParkAtTerminal);
    EXPECT_EQ(world().routines().running(), 1u) << "arrival waits 3 s before the win";
    run(2.8);
    EXPECT_EQ(world().routines().running(), 1u);
    run(0.4);
    EXPECT_EQ(world().routines().running(), 0u);
}

}  // namespace

TEST_F(LevelTest, TheTerminalsWaypointAppearsOnceTheObjectivesAreDone) {
    engine::Object& target = world().create("TerminalWaypoint");
    auto& markers = target.add<game::Markers>();
    markers.setEnabled(false);
    target.add<game::TerminalWaypoint>().Help = *help;
    help->text = "Drop The Passengers To Next Bus Stop";
    frames(3);
    EXPECT_FALSE(markers.enabled());
    help->text = "Park Correctly To The Terminal";
    frames(2);
    EXPECT_TRUE(markers.enabled());
    // Being enabled isn't enough: the markers begin disabled, so their start must still run once
    // they are switched on.
    EXPECT_TRUE(markers.started());
}
