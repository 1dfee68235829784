#include "scenes/gameplay/maps.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/lighting.h"
#include "engine/render/model_instance.h"
#include "engine/vehicle/raised_surface.h"
#include "scenes/gameplay/props.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A small fixed sequence so the scenery is the same every run and does not
// disturb the game's own random numbers.
struct Scatter {
    uint32_t state;
    float next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

engine::MaterialRef asphalt() { return props::textured("Asphalt", Color::rgb(58, 60, 64), engine::SurfaceTexture::Asphalt); }
engine::MaterialRef whitePaint() { return props::material("LineWhite", Color::rgb(235, 235, 235)); }
engine::MaterialRef yellowPaint() { return props::material("LineYellow", Color::rgb(240, 190, 30)); }

// Dashed line along a road site, `across` metres right of its centre.
void dashes(engine::World& world, engine::Object& parent, const Site& road, float across, float dash, float gap,
            const engine::MaterialRef& mat) {
    for (float z = -road.size.y / 2 + dash / 2; z < road.size.y / 2; z += dash + gap) {
        const Vec2 p = road.local(across, z);
        // Paint is flat: its top alone (2 triangles, not a box's 12), where a box's top would be.
        auto& d = props::part(world, &parent, "Dash", engine::Primitive::Plane, {0.18f, 1.f, dash}, {p.x, 0.045f, p.y}, mat);
        d.setEulerAngles({0.f, road.heading, 0.f});
        props::detail(d);
    }
}

void solidLine(engine::World& world, engine::Object& parent, const Site& road, float across, const engine::MaterialRef& mat) {
    const Vec2 p = road.local(across, 0.f);
    auto& d = props::box(world, &parent, "Line", {0.2f, 0.02f, road.size.y}, {p.x, 0.034f, p.y}, mat);
    d.setEulerAngles({0.f, road.heading, 0.f});
}

bool overlaps(const Site& s, Vec2 lo, Vec2 hi) {
    // Sites here are square to the axes (heading 0 or 90).
    const bool turned = std::abs(std::sin(glm::radians(s.heading))) > 0.5f;
    const Vec2 half = (turned ? Vec2{s.size.y, s.size.x} : s.size) * 0.5f;
    return s.center.x - half.x < hi.x && s.center.x + half.x > lo.x && s.center.y - half.y < hi.y && s.center.y + half.y > lo.y;
}

// Made verges along both edges of the road, in lengths that join, left out
// where a bay or a lot meets the road.
void verges(engine::World& world, engine::Object& root, const MapLayout& map) {
    constexpr float kLength = 24.f, kWidth = 36.f;
    const Site& road = map.roads.front();
    const float half = road.size.x / 2;
    int k = 0;
    for (float z = -road.size.y / 2; z + kLength <= road.size.y / 2 + 0.01f; z += kLength) {
        for (float side : {1.f, -1.f}) {
            const Vec2 a = road.local(side * half, z), b = road.local(side * (half + kWidth), z + kLength);
            const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
            bool clear = true;
            for (size_t i = 1; i < map.roads.size(); ++i) clear = clear && !overlaps(map.roads[i], lo, hi);
            if (!clear) continue;
            engine::Object& v = props::model(world, &root, "verge_" + std::to_string(k++ % 3), "Verge");
            // Each runs from the road's edge outwards (its +x), along its +z.
            const Vec2 at = road.local(side * half, side > 0.f ? z : z + kLength);
            v.setPosition({at.x, 0.f, at.y});
            v.setEulerAngles({0.f, road.heading + (side > 0.f ? 0.f : 180.f), 0.f});
            props::drawnWithin(v, 200.f);  // the fog hides the meadow beyond
            // Past 60 m a 2 m grid and its tufts are a few pixels: the coarse copy shows the same.
            engine::coarseBeyond(v, 60.f);
            for (auto* mr : v.getAllInChildren<engine::MeshRenderer>(true)) mr->castsShadow = false;
        }
    }
}

// Arrows in each lane coming up to a junction: the inner lane for left and
// ahead, the kerb lane for ahead and right, as far as the junction has arms.
void laneArrows(engine::World& world, engine::Object& root, float x0) {
    auto inGrid = [](Vec2 ij) { return ij.x >= 0.f && ij.x <= 3.f && ij.y >= 0.f && ij.y <= 3.f; };
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 ij{static_cast<float>(i), static_cast<float>(j)};
            const Vec2 centre{x0 + 120.f * ij.x, 120.f * ij.y};
            for (const Vec2 arm : {Vec2{1.f, 0.f}, Vec2{-1.f, 0.f}, Vec2{0.f, 1.f}, Vec2{0.f, -1.f}}) {
                if (!inGrid(ij + arm)) continue;
                const Vec2 ahead = -arm;                  // the way a car drives in
                const Vec2 right{ahead.y, -ahead.x};
                const bool toLeft = inGrid(ij - right), straight = inGrid(ij + ahead), toRight = inGrid(ij + right);
                const float heading = glm::degrees(std::atan2(ahead.x, ahead.y));
                struct Lane {
                    float across;
                    std::vector<const char*> kinds;
                };
                Lane inner{2.f, {}}, kerb{6.f, {}};
                if (toLeft) inner.kinds.push_back("arrow_left");
                if (straight) inner.kinds.push_back("arrow_ahead"), kerb.kinds.push_back("arrow_ahead");
                if (toRight) kerb.kinds.push_back("arrow_right");
                if (inner.kinds.empty()) inner.kinds.push_back("arrow_right");
                if (kerb.kinds.empty()) kerb.kinds.push_back("arrow_left");
                for (const Lane& lane : {inner, kerb}) {
                    // The arrow's foot 27 m out: its tip stops short of the crossing.
                    const Vec2 foot = centre + arm * 27.f + right * lane.across;
                    for (const char* kind : lane.kinds) {
                        engine::Object& a = props::model(world, &root, kind, "LaneArrow");
                        a.setPosition({foot.x, 0.037f, foot.y});
                        a.setEulerAngles({0.f, heading, 0.f});
                        props::drawnWithin(a, 90.f);
                        props::detail(a);
                    }
                }
            }
        }
    }
}

}  // namespace

void buildHighwayScenery(engine::World& world, const MapLayout& map) {
    // Open sky over both maps, deepening overhead.
    world.system<engine::Lighting>().skyZenith = Color::rgb(64, 120, 200);
    auto& root = world.create("HighwayMap");
    props::box(world, &root, "Ground", {700.f, 0.1f, 1800.f}, {0.f, -0.05f, 650.f},
               props::textured("Grass", Color::rgb(96, 150, 70), engine::SurfaceTexture::Grass));
    for (size_t i = 0; i < map.roads.size(); ++i) props::pave(world, &root, map.roads[i], asphalt(), i == 0 ? 0.012f : 0.01f);
    const Site& road = map.roads.front();
    solidLine(world, root, road, -0.2f, yellowPaint());
    solidLine(world, root, road, 0.2f, yellowPaint());
    solidLine(world, root, road, 6.85f, whitePaint());
    solidLine(world, root, road, -6.85f, whitePaint());
    dashes(world, root, road, 3.5f, 4.f, 8.f, whitePaint());
    dashes(world, root, road, -3.5f, 4.f, 8.f, whitePaint());
    verges(world, root, map);

    // Open country: trees and a few farm sheds well off the road.
    Scatter s{7u};
    for (int i = 0; i < 160; ++i) {
        const float side = i % 2 ? 1.f : -1.f;
        const Vec2 at{side * s.next(40.f, 200.f), s.next(-80.f, 1380.f)};
        props::tree(world, &root, at, s.next(5.f, 11.f));
    }
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 ? 1.f : -1.f;
        props::building(world, &root, {side * s.next(70.f, 160.f), s.next(0.f, 1300.f)}, {14.f, 22.f}, 6.f,
                        Color::rgb(170, 60, 50), false);
    }
    // A guard rail along the far shoulder; marker posts on the bus's right,
    // with a gap at the terminal lot.
    const engine::Vec2 right = map.start.right();
    const float side = right.x < 0.f ? -1.f : 1.f;
    const auto white = props::material("PostWhite", Color::rgb(240, 240, 240));
    const float z0 = road.center.y - road.size.y / 2 + 10.f, z1 = road.center.y + road.size.y / 2 - 10.f;
    for (float z = z0; z < z1; z += 12.f) {
        // The rail's face looks along its +x, towards the road.
        engine::Object& rail = props::model(world, &root, "guard_rail", "GuardRail");
        rail.setPosition({-side * 9.f, 0.f, z + 6.f});
        rail.setEulerAngles({0.f, side > 0.f ? 0.f : 180.f, 0.f});
        props::detail(rail);
        props::drawnWithin(rail, 170.f);
    }
    for (float z = z0; z < z1; z += 25.f) {
        if (std::abs(z - map.terminal.center.y) < 40.f) continue;
        auto& post = props::box(world, &root, "Post", {0.2f, 1.f, 0.2f}, {side * 20.f, 0.5f, z}, white);
        props::detail(post);
        props::drawnWithin(post, 150.f);  // under a pixel wide beyond
    }
    // Hills along the horizon, hazy in the fog.
    for (float z = -100.f; z < 1500.f; z += 390.f) {
        for (float x : {-330.f, 330.f}) {
            engine::Object& hills = props::model(world, &root, "hills", "Hills");
            hills.setPosition({x, 0.f, z + (x > 0.f ? 150.f : 0.f)});
            hills.setEulerAngles({0.f, 90.f, 0.f});
        }
    }
}

void buildCityScenery(engine::World& world, const MapLayout& map) {
    auto& root = world.create("CityMap");
    const float x0 = map.origin.x;
    props::box(world, &root, "Ground", {700.f, 0.1f, 700.f}, {x0 + 180.f, -0.05f, 180.f},
               props::textured("CityGround", Color::rgb(104, 130, 84), engine::SurfaceTexture::Grass));
    for (const Site& road : map.roads) {
        props::pave(world, &root, road, asphalt());
        solidLine(world, root, road, 0.f, yellowPaint());
        dashes(world, root, road, 4.f, 2.f, 4.f, whitePaint());
        dashes(world, root, road, -4.f, 2.f, 4.f, whitePaint());
    }
    // Blocks: a raised pavement slab with buildings on it. Three by three
    // inside the grid plus a ring of blocks around it.
    // Slabs on top, kerb stones round the sides.
    const auto pavement = props::textured("Pavement", Color::rgb(175, 172, 165), engine::SurfaceTexture::Pavement);
    const Color facades[] = {Color::rgb(200, 190, 170), Color::rgb(160, 170, 185), Color::rgb(185, 140, 110),
                             Color::rgb(140, 150, 140), Color::rgb(215, 215, 220)};
    Scatter s{11u};
    for (int bj = -1; bj <= 3; ++bj) {
        for (int bi = -1; bi <= 3; ++bi) {
            const bool inside = bi >= 0 && bi < 3 && bj >= 0 && bj < 3;
            const Vec2 c{x0 + 120.f * static_cast<float>(bi) + 60.f, 120.f * static_cast<float>(bj) + 60.f};
            // Raised behind a kerb: a bus can climb it, slowly (the vehicle feels the slab).
            auto& slab = props::box(world, &root, "Pavement", {104.f, 0.15f, 104.f}, {c.x, 0.075f, c.y}, pavement);
            auto& raised = slab.add<engine::RaisedSurface>();
            raised.size = {104.f, 104.f};
            raised.height = 0.15f;
            // The terminal stands on the east ring; leave it room.
            if (bi == 3 && (bj == 2 || bj == 1)) continue;
            const int per = inside ? 2 : 1;
            const float cell = 104.f / static_cast<float>(per);
            for (int u = 0; u < per; ++u) {
                for (int v = 0; v < per; ++v) {
                    const Vec2 at{c.x - 52.f + cell * (static_cast<float>(u) + 0.5f), c.y - 52.f + cell * (static_cast<float>(v) + 0.5f)};
                    const float foot = cell - 12.f;
                    // The street is on the side away from the block's middle
                    // (for the ring's lone buildings, the side towards the town).
                    const Vec2 out = per == 1 ? Vec2{x0 + 180.f, 180.f} - c : at - c;
                    const Vec2 front = std::abs(out.x) > std::abs(out.y) ? Vec2{out.x > 0.f ? 1.f : -1.f, 0.f}
                                                                         : Vec2{0.f, out.y > 0.f ? 1.f : -1.f};
                    props::building(world, &root, at, {foot * s.next(0.6f, 0.85f), foot * s.next(0.6f, 0.85f)},
                                    s.next(10.f, inside ? 42.f : 24.f), facades[static_cast<int>(s.next(0.f, 4.99f))], true,
                                    front);
                }
            }
        }
    }
    // Zebra crossings on every arm of every junction, just outside it.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 centre{x0 + 120.f * static_cast<float>(i), 120.f * static_cast<float>(j)};
            const Vec2 arms[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
            for (const Vec2& arm : arms) {
                const Vec2 end = Vec2{static_cast<float>(i), static_cast<float>(j)} + arm;
                if (end.x < 0.f || end.x > 3.f || end.y < 0.f || end.y > 3.f) continue;
                const Vec2 across{arm.y, arm.x};
                for (int k = 0; k < 8; ++k) {
                    const Vec2 p = centre + arm * 12.5f + across * (-7.f + 2.f * static_cast<float>(k));
                    auto& stripe = props::box(world, &root, "Zebra", {0.f, 0.02f, 0.f}, {p.x, 0.036f, p.y}, whitePaint());
                    stripe.get<engine::MeshRenderer>()->size = arm.x != 0.f ? Vec3{3.f, 0.02f, 0.9f} : Vec3{0.9f, 0.02f, 3.f};
                    stripe.get<engine::MeshRenderer>()->drawDistance = 90.f;
                    props::detail(stripe);
                }
            }
        }
    }
    laneArrows(world, root, x0);
    // Street lamps at the junction corners.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 p{x0 + 120.f * static_cast<float>(i) + 10.f, 120.f * static_cast<float>(j) + 10.f};
            auto& post = props::streetLamp(world, &root, {p.x, 0.15f, p.y}, {-1.f, -1.f});
            post.setName("LampPost");
            props::detail(post);
            post.add<engine::Collider>(engine::Collider::circle(0.12f));  // solid: the chase camera keeps out of it
        }
    }
}

}  // namespace scenes
