// The maps' ground details as built in the real "GamePlay" scene: every
// lane arrow lies in a lane that runs into the junction it points at, and
// the Highway's verges line the road's edges without covering a bay or lot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/game_manager.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/level_layout.h"
#include "support/fresh_run.h"

namespace {

using engine::Object;
using engine::Vec2;

class SceneryTest : public FreshRunTest {
protected:
    void load(int mode) {
        auto& director = world_->create("GameManager").add<game::GameManager>();
        director.GameMode = mode;
        world_->registerScene("GamePlay", scenes::buildGamePlayScene);
        world_->loadScene("GamePlay");
        frames(2);
    }
    // The drawn parts whose names start so, under the map's root.
    std::vector<Object*> named(const char* root, const std::string& name) {
        std::vector<Object*> out;
        std::function<void(Object&)> walk = [&](Object& o) {
            if (o.name().rfind(name, 0) == 0 && o.get<engine::MeshRenderer>()) out.push_back(&o);
            for (Object* c : o.children()) walk(*c);
        };
        if (Object* r = world().find(root)) walk(*r);
        return out;
    }
};

TEST_F(SceneryTest, LaneArrowsPointIntoTheJunctionAheadFromTheRightOfTheRoad) {
    load(1);
    const auto arrows = named("CityMap", "Arrow");
    ASSERT_FALSE(arrows.empty());
    const float x0 = scenes::currentLevelLayout().city.origin.x;
    for (Object* a : arrows) {
        const Vec2 p{a->position().x, a->position().z};
        const Vec2 ahead = glm::normalize(Vec2{a->forward().x, a->forward().z});
        // The junction the arrow leads to: the grid point nearest what lies ahead.
        const Vec2 q = p + ahead * 27.f;
        const Vec2 junction{x0 + 120.f * std::round((q.x - x0) / 120.f), 120.f * std::round(q.y / 120.f)};
        const Vec2 to = junction - p;
        const Vec2 right{ahead.y, -ahead.x};
        SCOPED_TRACE(testing::Message() << "arrow at " << p.x << ", " << p.y);
        EXPECT_GT(glm::dot(to, ahead), 15.f);                 // short of the crossing, pointing in
        EXPECT_LT(glm::dot(to, ahead), 40.f);
        EXPECT_GT(-glm::dot(to, right), 0.5f);                // right of the centre line
        EXPECT_LT(-glm::dot(to, right), 8.f);                 // and on the carriageway
    }
}

TEST_F(SceneryTest, VergesLineTheHighwayWithoutCoveringABayOrALot) {
    load(0);
    const auto verges = named("HighwayMap", "Verge");
    ASSERT_FALSE(verges.empty());
    const scenes::MapLayout& map = scenes::currentLevelLayout().highway;
    const scenes::Site& road = map.roads.front();
    for (Object* v : verges) {
        const auto* mr = v->get<engine::MeshRenderer>();
        ASSERT_TRUE(mr->geometry);
        // Far off it draws its coarse copy: the same ground in fewer triangles.
        ASSERT_TRUE(mr->coarse);
        EXPECT_LT(mr->coarse->triangles() * 3, mr->geometry->triangles());
        for (int k : {0, 2}) {
            EXPECT_FLOAT_EQ(mr->coarse->boundsMin[k], mr->geometry->boundsMin[k]);
            EXPECT_FLOAT_EQ(mr->coarse->boundsMax[k], mr->geometry->boundsMax[k]);
        }
        // Its corners on the ground, in the world.
        Vec2 lo{1e9f}, hi{-1e9f};
        for (float x : {mr->geometry->boundsMin.x, mr->geometry->boundsMax.x})
            for (float z : {mr->geometry->boundsMin.z, mr->geometry->boundsMax.z}) {
                const engine::Vec4 w = v->worldMatrix() * engine::Vec4(x, 0.f, z, 1.f);
                lo = glm::min(lo, Vec2{w.x, w.z}), hi = glm::max(hi, Vec2{w.x, w.z});
            }
        SCOPED_TRACE(testing::Message() << "verge " << lo.x << ".." << hi.x << ", " << lo.y << ".." << hi.y);
        // From the road's edge outwards, not over the road.
        const float inner = std::min(std::abs(lo.x - road.center.x), std::abs(hi.x - road.center.x));
        EXPECT_NEAR(inner, road.size.x / 2, 0.05f);
        EXPECT_TRUE(lo.x >= road.center.x + road.size.x / 2 - 0.05f || hi.x <= road.center.x - road.size.x / 2 + 0.05f);
        for (size_t i = 1; i < map.roads.size(); ++i) {
            const scenes::Site& s = map.roads[i];
            const bool apart = s.center.x + s.size.x / 2 <= lo.x || s.center.x - s.size.x / 2 >= hi.x ||
                               s.center.y + s.size.y / 2 <= lo.y || s.center.y - s.size.y / 2 >= hi.y;
            EXPECT_TRUE(apart) << "over paved site " << i;
        }
    }
}

}  // namespace
