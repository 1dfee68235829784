#include "scenes/gameplay/level_layout.h"

#include <cmath>

#include "engine/traffic/lane_network.h"

namespace scenes {
namespace {

using engine::Vec2;

float yawOfDirection(Vec2 d) { return glm::degrees(std::atan2(d.x, d.y)); }

Site site(Vec2 center, float heading, Vec2 size, std::string tag = {}, std::string field = {}) {
    Site s;
    s.center = center;
    s.heading = heading;
    s.size = size;
    s.tag = std::move(tag);
    s.field = std::move(field);
    return s;
}

// ---- Highway: a four-lane road through open country ----------------------
// Laid out along +z, then turned end for end so the bus in play drives
// toward -z: the double decker's own boarding pose (yaw 180) then faces
// along the road like the others.
constexpr float kHighwayStart = -100.f;
constexpr float kHighwayEnd = 1400.f;
constexpr float kHighwayTurn = 1300.f;  // z' = kHighwayTurn - z, x' = -x
constexpr float kInnerLane = 1.75f;
constexpr float kOuterLane = 5.25f;
constexpr float kPullOut = 10.5f;  // centre of the roadside bays and lots

Vec2 turned(Vec2 p) { return {-p.x, kHighwayTurn - p.y}; }
Site turned(Site s) {
    s.center = turned(s.center);
    s.heading = s.heading + 180.f;
    return s;
}

MapLayout highway() {
    MapLayout m;
    m.name = "Highway";
    m.origin = {0.f, 0.f};
    auto lanes = std::make_shared<engine::LaneNetwork>();
    const int south = lanes->addJunction(turned(Vec2{0.f, kHighwayStart}));
    const int north = lanes->addJunction(turned(Vec2{0.f, kHighwayEnd}));
    lanes->addRoad(south, north, 80.f, kInnerLane);
    lanes->addRoad(south, north, 80.f, kOuterLane);
    m.lanes = lanes;

    m.roads.push_back(site({0.f, (kHighwayStart + kHighwayEnd) / 2}, 0.f, {14.f, kHighwayEnd - kHighwayStart}));
    m.start = site({kOuterLane, 0.f}, 0.f, {2.6f, 13.5f});
    m.terminal = site({kPullOut, 1100.f}, 0.f, {4.f, 16.f});
    m.roads.push_back(site({16.f, 1100.f}, 0.f, {18.f, 70.f}));
    for (float z : {150.f, 820.f}) {
        m.stations.push_back(site({kPullOut + 1.f, z}, 0.f, {6.f, 24.f}, "Patrol"));
        m.roads.push_back(site({kPullOut, z}, 0.f, {7.f, 60.f}));
    }
    for (float z : {0.f, 200.f, 650.f, 900.f}) m.checkpoints.push_back(site({kOuterLane, z}, 0.f, {26.f, 4.f}, "Respawn"));
    // Five levels: the roadside stop further along each time, more traffic.
    for (int i = 0; i < kLevelsPerMode; ++i) {
        LevelPlan plan;
        const float z = 300.f + 80.f * static_cast<float>(i);
        plan.boardingBay = site({kPullOut, z}, 0.f, {4.f, 16.f});
        plan.trafficCars = 6 + 2 * i;
        m.roads.push_back(site({kPullOut, z}, 0.f, {7.f, 60.f}));
        m.levels.push_back(std::move(plan));
    }

    m.start = turned(m.start);
    m.terminal = turned(m.terminal);
    for (auto* list : {&m.roads, &m.stations, &m.checkpoints}) {
        for (Site& s : *list) s = turned(s);
    }
    for (LevelPlan& plan : m.levels) plan.boardingBay = turned(plan.boardingBay);
    return m;
}

// ---- City: a 4 x 4 grid of streets, 120 m apart ---------------------------
constexpr float kCityX = 2000.f;
constexpr float kBlock = 120.f;
constexpr int kGrid = 4;
constexpr float kStreetHalf = 8.f;  // lane 0..4, curb lane 4..8, pavement 8..11
constexpr float kDriveLane = 2.f;

Vec2 junction(int i, int j) { return {kCityX + kBlock * static_cast<float>(i), kBlock * static_cast<float>(j)}; }

// A volume on the right of the street from junction a to b, a fraction t along.
Site onStreet(Vec2 a, Vec2 b, float t, float offset, Vec2 size, std::string tag = {}, std::string field = {}) {
    const Vec2 d = glm::normalize(b - a);
    const Vec2 right{d.y, -d.x};
    return site(a + (b - a) * t + right * offset, yawOfDirection(d), size, std::move(tag), std::move(field));
}

struct Leg {
    int i, j, i2, j2;
    float t;
    const char* tag;
    const char* field;
};

// A stop covers the curb lane and the edge of the driving lane, 20 m long;
// its centre is the middle of the painted bay, clear of passing traffic.
Site cityStop(const Leg& l) {
    return onStreet(junction(l.i, l.j), junction(l.i2, l.j2), l.t, 5.5f, {6.f, 20.f}, l.tag, l.field);
}

MapLayout city() {
    MapLayout m;
    m.name = "City";
    m.origin = {kCityX, 0.f};
    auto lanes = std::make_shared<engine::LaneNetwork>();
    std::vector<int> ids;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) ids.push_back(lanes->addJunction(junction(i, j)));
    auto id = [&](int i, int j) { return ids[static_cast<size_t>(j * kGrid + i)]; };
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            if (i + 1 < kGrid) lanes->addRoad(id(i, j), id(i + 1, j), 40.f, kDriveLane);
            if (j + 1 < kGrid) lanes->addRoad(id(i, j), id(i, j + 1), 40.f, kDriveLane);
        }
    m.lanes = lanes;

    const float span = kBlock * (kGrid - 1) + 2 * kStreetHalf;
    for (int k = 0; k < kGrid; ++k) {
        const float along = kBlock * static_cast<float>(k);
        m.roads.push_back(site({kCityX + along, span / 2 - kStreetHalf}, 0.f, {2 * kStreetHalf, span}));
        m.roads.push_back(site({kCityX + span / 2 - kStreetHalf, along}, 90.f, {2 * kStreetHalf, span}));
    }

    m.start = site({kCityX + kDriveLane, 20.f}, 0.f, {2.6f, 13.5f});
    m.terminal = onStreet(junction(3, 2), junction(3, 3), 0.6f, 6.f, {4.f, 16.f});
    m.stations.push_back(onStreet(junction(1, 0), junction(1, 1), 0.5f, 6.f, {4.5f, 24.f}, "Patrol"));
    m.stations.push_back(onStreet(junction(2, 1), junction(2, 0), 0.2f, 6.f, {4.5f, 24.f}, "Patrol"));
    m.checkpoints.push_back(site(m.start.center, 0.f, {22.f, 4.f}, "Respawn"));
    for (const Leg& l : {Leg{0, 1, 1, 1, 0.15f, "", ""}, Leg{1, 2, 2, 2, 0.15f, "", ""}, Leg{2, 1, 3, 1, 0.15f, "", ""},
                         Leg{3, 1, 3, 2, 0.15f, "", ""}}) {
        m.checkpoints.push_back(onStreet(junction(l.i, l.j), junction(l.i2, l.j2), l.t, kDriveLane, {22.f, 4.f}, "Respawn"));
    }

    // Each level's stops in route order; the first is tagged "BusStop" and
    // each later one carries the tag its row of the route table expects.
    const std::vector<std::vector<Leg>> routes{
        {{0, 0, 0, 1, 0.55f, "BusStop", ""}, {0, 1, 1, 1, 0.5f, "LastStop", "Level1Drop"}},
        {{0, 0, 0, 1, 0.55f, "BusStop", ""},
         {0, 1, 1, 1, 0.5f, "LastStop", "Level2Drop1"},
         {1, 1, 1, 2, 0.5f, "LastStop1", "Level2Drop2"}},
        {{0, 0, 0, 1, 0.55f, "BusStop", ""},
         {0, 1, 0, 2, 0.5f, "LastStop", "Level3Drop1"},
         {0, 2, 1, 2, 0.5f, "BusStop1", "Level3PickUp2"},
         {1, 2, 2, 2, 0.5f, "LastStop1", "Level3Drop2"}},
        {{0, 0, 0, 1, 0.55f, "BusStop", ""},
         {0, 1, 1, 1, 0.5f, "LastStop", "Level4Drop1"},
         {1, 1, 2, 1, 0.5f, "LastStop1", "Level4Drop2"},
         {2, 1, 2, 2, 0.5f, "LastStop2", "Level4Drop3"}},
        {{0, 0, 0, 1, 0.55f, "BusStop", ""},
         {0, 1, 0, 2, 0.5f, "BusStop1", "Level5PickUp2"},
         {0, 2, 1, 2, 0.5f, "BusStop2", "Level5PickUp3"},
         {1, 2, 2, 2, 0.5f, "BusStop3", "Level5PickUp4"},
         {2, 2, 2, 1, 0.5f, "LastStop", "Level5Drop1"},
         {2, 1, 2, 0, 0.5f, "LastStop1", "Level5Drop2"},
         {2, 0, 3, 0, 0.5f, "LastStop2", "Level5Drop3"},
         {3, 0, 3, 1, 0.5f, "LastStop3", "Level5Drop4"},
         {3, 1, 3, 2, 0.5f, "LastStop4", "Level5Drop5"}},
    };
    for (size_t k = 0; k < routes.size(); ++k) {
        LevelPlan plan;
        for (const Leg& l : routes[k]) plan.stops.push_back(cityStop(l));
        plan.trafficCars = 8 + 2 * static_cast<int>(k);
        m.levels.push_back(std::move(plan));
    }
    return m;
}

}  // namespace

Vec2 Site::along() const {
    const float r = glm::radians(heading);
    return {std::sin(r), std::cos(r)};
}

Vec2 Site::right() const {
    const Vec2 a = along();
    return {a.y, -a.x};
}

Vec2 Site::local(float x, float z) const { return center + right() * x + along() * z; }

LevelLayout makeLevelLayout() { return LevelLayout{highway(), city()}; }

const LevelLayout& currentLevelLayout() {
    static const LevelLayout layout = makeLevelLayout();
    return layout;
}

}  // namespace scenes
