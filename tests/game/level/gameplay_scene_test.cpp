// The real "GamePlay" scene: its level table, the stop tags of every city
// route, the roads between them, and both modes played through to the
// terminal by placing the bus in each volume at rest.
#include <gtest/gtest.h>

#include "support/fresh_run.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/store/memory_store.h"
#include "engine/traffic/lane_network.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/shared_record.h"
#include "game/level/backcheck1.h"
#include "game/level/city_level1.h"
#include "game/level/gameplay_handler.h"
#include "game/level_ui/ui_manager.h"
#include "game/sound/sound_manager.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/level_layout.h"

namespace {

using engine::Object;
using scenes::Site;

// The scene is built for real, but the bus is put on each site by hand, so these tests cover the
// rules of the stops without any driving. Some tests read structure: level groups, the chain of
// stops and the roads between sites. The others play a route through by calling load, then placeAt
// for each site in order, then waiting for the win. The route table, the layout and the scene
// objects describe the same stops, and the tests hold them against each other.
class GamePlaySceneTest : public FreshRunTest {
protected:
    void SetUp() override {
        FreshRunTest::SetUp();
        director = &world_->create("GameManager").add<game::GameManager>();
        world_->registerScene("GamePlay", scenes::buildGamePlayScene);
    }
    void load(int mode, int level, int bus) {
        director->GameMode = mode;
        director->CityLevels = level;
        director->BusSelected = bus;
        world_->loadScene("GamePlay");
        // The bus is looked up after these frames, since the one to use belongs to the scene just
        // loaded.
        frames(2);
        player = world_->findWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    // The bus at rest on a site, facing its heading.
    void placeAt(const Site& s) {
        player->setPosition(s.position());
        player->setEulerAngles({0.f, s.heading, 0.f});
        // Moving the object does not by itself stop its body, and a site expects a bus at rest.
        if (auto* body = player->get<engine::Body>()) body->setVelocity({0.f, 0.f});
        frames(4);
    }
    const std::string& help() const { return game::UIManager::instance->Help->text; }

    game::GameManager* director = nullptr;
    Object* player = nullptr;
};

TEST_F(GamePlaySceneTest, EveryLevelGroupExistsAndEveryCityRouteFollowsItsTags) {
    load(1, 0, 1);
    const game::GamePlayHandler* handler = game::GamePlayHandler::instance.get();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->GameModes.size(), 2u);
    // All groups are checked whichever level was loaded, since the handler's table holds both
    // modes with five levels each.
    for (const game::Modes& mode : handler->GameModes) {
        ASSERT_EQ(mode.GameLevels.size(), 5u);
        for (const game::Levels& level : mode.GameLevels) EXPECT_TRUE(level.CityLevel);
        EXPECT_TRUE(mode.StartPos && mode.LastPos && mode.Collider);
    }
    for (const game::Levels& level : handler->GameModes[0].GameLevels) {
        EXPECT_NE(level.CityLevel->getInChildren<game::Backcheck1>(true), nullptr) << "a boarding stop per highway level";
    }

    const auto* route = player->get<game::CityLevel1>();
    ASSERT_NE(route, nullptr);
    const scenes::LevelLayout& layout = scenes::currentLevelLayout();
    for (int k = 0; k < 5; ++k) {
        Object* group = handler->GameModes[1].GameLevels[static_cast<size_t>(k)].CityLevel.get();
        Object* stop = nullptr;
        // The first stop of a route carries the tag "BusStop"; the later ones are reached through
        // the route table and not by this search.
        for (Object* c : group->children()) {
            if (c->tag() == "BusStop") stop = c;
        }
        ASSERT_NE(stop, nullptr) << "level " << k;
        EXPECT_TRUE(stop->activeSelf());
        size_t visited = 0;
        std::set<Object*> seen;
        while (stop) {
            SCOPED_TRACE("level " + std::to_string(k) + " stop " + stop->tag());
            EXPECT_EQ(stop->parent(), group);
            EXPECT_TRUE(seen.insert(stop).second) << "a route never returns to a stop";
            ++visited;
            // A step is found by level and tag together, so the tag on the scene object has to
            // match the table exactly.
            const game::RouteStep* row = game::findRouteStep(k, stop->tag());
            ASSERT_NE(row, nullptr);
            if (!row->next) {
                EXPECT_STREQ(row->message, "Park Correctly To The Terminal");
                break;
            }
            // The table stores a pointer to a member of CityLevel1; applied to the route component
            // on the bus, it gives the next stop in this scene.
            stop = (route->*(row->next)).get();
            ASSERT_NE(stop, nullptr);
            EXPECT_FALSE(stop->activeSelf()) << "later stops wait for the one before";
        }
        // A chain that ended early or ran through extra stops would differ from the layout's count
        // here.
        EXPECT_EQ(visited, layout.city.levels[static_cast<size_t>(k)].stops.size());
    }
}

TEST_F(GamePlaySceneTest, EveryStopAndTheTerminalCanBeReachedOnTheRoads) {
    const scenes::LevelLayout layout = scenes::makeLevelLayout();
    for (int mode = 0; mode < 2; ++mode) {
        const scenes::MapLayout& map = layout.map(mode);
        for (size_t k = 0; k < map.levels.size(); ++k) {
            // The legs follow the order of play: start, boarding bay on the highway only, stops,
            // terminal.
            std::vector<Site> legs{map.start};
            if (mode == 0) legs.push_back(map.levels[k].boardingBay);
            for (const Site& s : map.levels[k].stops) legs.push_back(s);
            legs.push_back(map.terminal);
            // Each site is paired with the one after it, so three sites give two legs, 0 to 1 and
            // 1 to 2. An empty route means the lanes do not join them in that direction.
            for (size_t i = 0; i + 1 < legs.size(); ++i) {
                EXPECT_FALSE(map.lanes->route(legs[i].center, legs[i + 1].center).empty())
                    << map.name << " level " << k << " leg " << i;
            }
            for (const Site& bay : {map.terminal, map.levels[k].boardingBay}) {
                // In a site's size, y is the length along the bay and x its width.
                EXPECT_GE(bay.size.y, 14.f) << "room for a 13.5 m coach";
                EXPECT_GE(bay.size.x, 3.5f);
            }
        }
    }
}

TEST_F(GamePlaySceneTest, LevelNumberIsKeptInsideTheTable) {
    // Level 9 lies past the five rows, so it becomes 4, the last index, and the director's own
    // value is changed to match.
    load(0, 9, 3);
    EXPECT_EQ(director->CityLevels, 4);
    EXPECT_TRUE(game::GamePlayHandler::instance->GameModes[0].GameLevels[4].CityLevel->activeSelf());
    EXPECT_EQ(player->name(), "Bus3");
    const Site& start = scenes::currentLevelLayout().highway.start;
    // A site's centre lies on the ground plane, so its y is compared with the world's z.
    EXPECT_NEAR(player->position().z, start.center.y, 0.5f);
    EXPECT_EQ(game::UIManager::instance->Pos, start.position()) << "a respawn before any checkpoint goes to the start";
}

class CityRouteDriveTest : public GamePlaySceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(CityRouteDriveTest, StopByStopToTheTerminal) {
    const int level = GetParam();
    load(1, level, 0);
    EXPECT_EQ(help(), "Pick Up The Passengers From Bus Stop");
    const scenes::MapLayout& city = scenes::currentLevelLayout().city;
    for (const Site& stop : city.levels[static_cast<size_t>(level)].stops) {
        SCOPED_TRACE(stop.tag);
        const game::RouteStep* row = game::findRouteStep(level, stop.tag);
        ASSERT_NE(row, nullptr);
        // One visit per stop, in order: the message checked next appears only if the stop was
        // accepted.
        placeAt(stop);
        EXPECT_EQ(help(), row->message);
    }
    EXPECT_EQ(help(), "Park Correctly To The Terminal");
    placeAt(city.terminal);
    EXPECT_EQ(help(), "Park Correctly To The Terminal") << "accepted, not \"Complete All Objectives\"";
    // Parking alone does not win at once; placeAt has run just four frames, and the panel must
    // still be hidden.
    EXPECT_FALSE(game::UIManager::instance->WinPanel->activeSelf());
    // 190 frames are a little over the 3 s delay.
    frames(60 * 3 + 10);
    EXPECT_TRUE(game::UIManager::instance->WinPanel->activeSelf()) << "won 3 s after parking";
}

INSTANTIATE_TEST_SUITE_P(CityLevels, CityRouteDriveTest, ::testing::Range(0, 5));

TEST_F(GamePlaySceneTest, HighwayBoardsAtTheStopThenParksAtTheTerminal) {
    load(0, 2, 0);
    const scenes::MapLayout& highway = scenes::currentLevelLayout().highway;
    // The terminal is visited too early first, to show that it turns the bus away until boarding
    // is done. The later visit to the same place is then accepted.
    placeAt(highway.terminal);
    EXPECT_EQ(help(), "Complete All Objectives") << "the terminal before boarding";

    placeAt(highway.levels[2].boardingBay);
    // 17 s at 60 frames a second, enough for the whole boarding.
    for (int i = 0; i < 60 * 17; ++i) frames(1);
    ASSERT_TRUE(game::Backcheck1::instance);
    // The number of passengers is not fixed, so the test accepts the range 5 to 9.
    EXPECT_GE(game::Backcheck1::instance->TotalPassengers, 5);
    EXPECT_LE(game::Backcheck1::instance->TotalPassengers, 9);
    EXPECT_EQ(help(), "Park Correctly To The Terminal");
    placeAt(highway.terminal);
    frames(60 * 3 + 10);
    EXPECT_TRUE(game::UIManager::instance->WinPanel->activeSelf());
}

}  // namespace
