// The real scene driven as a player would, by the autopilot on the lane
// network: every City level stop by stop to the terminal, and a Highway
// level through the boarding stop to the terminal.
#include <gtest/gtest.h>

#include "support/fresh_run.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/store/memory_store.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autopilot/autopilot.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/shared_record.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/city_level1.h"
#include "game/level/patrol_full.h"
#include "game/level_ui/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/level_layout.h"

namespace {

using scenes::Site;

// A bus is driven through the loaded scene by an autopilot that follows the map's lanes, with no
// teleporting between stops. load picks the mode and level, finds the bus and fits the pilot;
// driveTo then runs frames until the pilot arrives or time runs out. The tests chain these legs in
// route order, compare the help text after a leg with the route table, and finish with expectWin.
// The bus and pilot pointers belong to the loaded scene, so load has to come first.
class AutopilotDriveTest : public FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        // The upgrade keys are written before the scene is built, so each of the four buses has a
        // known speed and brake value whichever one is selected.
        for (int n = 0; n < 4; ++n) {
            engine::prefs().setInt(game::keys::busSpeedKey(n), 45);
            engine::prefs().setInt(game::keys::busBrakeKey(n), 1000);
        }
        game::sharedGameData().Cash = 1000;
        director = &world_->create("GameManager").add<game::GameManager>();
        world_->registerScene("GamePlay", scenes::buildGamePlayScene);
    }
    void load(int mode, int level) {
        // The director carries the choice of mode, level and bus into the scene, so these are set
        // before loading.
        director->GameMode = mode;
        director->CityLevels = level;
        director->BusSelected = 0;
        world_->loadScene("GamePlay");
        frames(2);
        bus = world_->findWithTag("Player");
        ASSERT_NE(bus, nullptr);
        // The roads alone: how traffic and the autopilot give way is theirs to test.
        if (engine::Object* traffic = world_->find("ItsSpawner")) traffic->setActive(false);
        pilot = &bus->add<game::Autopilot>();
        // The same mode number picks the map: 0 is the highway and 1 the city.
        pilot->network = scenes::currentLevelLayout().map(mode).lanes;
    }
    // Drives to the site and waits for the bus to stand still there.
    bool driveTo(const Site& s, float seconds = 240.f) {
        game::Autopilot::Goal goal;
        goal.position = s.center;
        goal.heading = s.heading;
        pilot->driveTo(goal);
        // The limit is game time, not real time: 240 s at 60 frames a second is 14400 frames.
        for (int i = 0; i < int(seconds * 60.f); ++i) {
            frames(1);
            if (pilot->arrived()) {
                // Half a second standing still lets the site's own checks see a parked bus before
                // the caller reads the result.
                frames(30);
                return true;
            }
        }
        // This records the failure without ending the test; the false result lets the caller's
        // ASSERT stop it.
        ADD_FAILURE() << "stuck at " << bus->position().x << "," << bus->position().z << " speed "
                      << bus->get<engine::VehicleController>()->speed() << " driving " << pilot->driving()
                      << " remaining " << pilot->remaining() << " path " << pilot->path().size() << pathText();
        return false;
    }
    // Past half a tank, a careful driver calls at the nearest station first.
    void refuelIfLow(const scenes::MapLayout& map) {
        engine::Slider* fuel = game::PatrolFull::instance->PatrolSlider.get();
        // The slider holds fuel used, not fuel left, so a low value means a full tank.
        if (fuel->value() < 5000.f) return;
        // Starting from the first station means the map must have at least one. Distances are
        // straight lines on the ground plane, not road lengths.
        const Site* nearest = &map.stations.front();
        for (const Site& st : map.stations) {
            if (glm::distance(st.center, engine::toPlane(bus->position())) <
                glm::distance(nearest->center, engine::toPlane(bus->position())))
                nearest = &st;
        }
        ASSERT_TRUE(driveTo(*nearest));
        // Not compared with 0, because the engine goes on using fuel between the refill and the
        // end of the drive.
        EXPECT_LT(fuel->value(), 1000.f) << "refuelled on the way in";
    }
    // Parked at the terminal: 3 s later the trip is paid out as a win.
    void expectWin() {
        // 210 frames are 3.5 s, half a second more than the payout delay.
        frames(60 * 3 + 30);
        EXPECT_GT(engine::prefs().getInt(game::keys::Distance), 500);
        EXPECT_TRUE(game::UIManager::instance->WinPanel->activeSelf());
    }
    std::string pathText() const {
        std::string t;
        for (auto p : pilot->path()) t += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        return t;
    }
    const std::string& help() const { return game::UIManager::instance->Help->text; }

    game::GameManager* director = nullptr;
    engine::Object* bus = nullptr;
    game::Autopilot* pilot = nullptr;
};

class CityDriveTest : public AutopilotDriveTest, public ::testing::WithParamInterface<int> {};

TEST_P(CityDriveTest, StopByStopToTheTerminal) {
    const int level = GetParam();
    load(1, level);
    const scenes::MapLayout& city = scenes::currentLevelLayout().city;
    for (const Site& stop : city.levels[static_cast<size_t>(level)].stops) {
        refuelIfLow(city);
        ASSERT_TRUE(driveTo(stop)) << stop.tag;
        // The text expected is the one the route table gives for the stop just served, which tells
        // the player where to go next.
        EXPECT_EQ(help(), game::findRouteStep(level, stop.tag)->message) << stop.tag;
    }
    // The last leg gets the same fuel check as the legs between stops.
    refuelIfLow(city);
    ASSERT_TRUE(driveTo(city.terminal));
    EXPECT_EQ(help(), "Park Correctly To The Terminal");
    EXPECT_LT(glm::distance(engine::toPlane(bus->position()), city.terminal.center), 2.f);
    EXPECT_GT(game::BusStatsHandler::instance->distanceTravelled, 500.f);
    expectWin();
}

// The end of Range is left out, so this runs levels 0 to 4.
INSTANTIATE_TEST_SUITE_P(CityLevels, CityDriveTest, ::testing::Range(0, 5));

TEST_F(AutopilotDriveTest, HighwayBoardsThenParksAtTheTerminal) {
    load(0, 0);
    const scenes::MapLayout& highway = scenes::currentLevelLayout().highway;
    ASSERT_TRUE(driveTo(highway.levels[0].boardingBay));
    // The pilot keeps the bus in the bay while passengers board; 17 s are 1020 frames.
    pilot->hold();
    frames(60 * 17);
    EXPECT_EQ(help(), "Park Correctly To The Terminal");
    EXPECT_GT(game::Backcheck1::instance->TotalPassengers, 0);
    ASSERT_TRUE(driveTo(highway.terminal));
    EXPECT_LT(glm::distance(engine::toPlane(bus->position()), highway.terminal.center), 2.f);
    EXPECT_GT(game::BusStatsHandler::instance->distanceTravelled, 1000.f);
    expectWin();
}

}  // namespace
