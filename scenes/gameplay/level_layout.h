#pragma once
// Where everything of the "GamePlay" scene is: the two maps (Highway along
// x = 0, driven toward -z; City a 4 x 4 street grid from x = 2000, z = 0,
// 120 m apart), their lane networks, start poses, terminals,
// fuel stations, checkpoints and, per level, the stops in route order. The
// scene builder makes its objects from this; the autopilot plans on it.
//
//   const scenes::LevelLayout& layout = scenes::currentLevelLayout();
//   const scenes::MapLayout& map = layout.map(mode);
//   autopilot.network = map.lanes;
//   for (const scenes::Site& stop : map.levels[level].stops) ...
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class LaneNetwork;
}

namespace scenes {

/// A place on the ground: centre (world x, z), heading (yaw in degrees, the
/// way a bus faces when parked in it) and size (across, along the heading).
struct Site {
    engine::Vec2 center{0.f};
    float heading = 0.f;
    engine::Vec2 size{4.f, 16.f};
    /// City stops: the tag the route table looks for; empty elsewhere.
    std::string tag;
    /// City stops: the CityLevel1 field that refers to it; empty for the first stop.
    std::string field;

    engine::Vec3 position(float y = 0.f) const { return {center.x, y, center.y}; }
    /// Unit vectors along the heading and to its right, in the ground plane.
    engine::Vec2 along() const;
    engine::Vec2 right() const;
    /// A point given in the site's frame (x across to the right, z ahead).
    engine::Vec2 local(float x, float z) const;
};

struct LevelPlan {
    /// Highway: the roadside stop's bay (boarding). City: unused.
    Site boardingBay;
    /// City: the stops in route order, the first tagged "BusStop". Highway: empty.
    std::vector<Site> stops;
    int trafficCars = 10;
};

struct MapLayout {
    std::string name;
    engine::Vec2 origin{0.f};
    std::shared_ptr<const engine::LaneNetwork> lanes;
    Site start;                     // the bus's start pose
    Site terminal;                  // the terminal's bay
    std::vector<Site> stations;     // fuel station volumes
    std::vector<Site> checkpoints;  // respawn volumes; the first at the start
    std::vector<LevelPlan> levels;  // five per map
    /// Paved strips (roads, bays, lots), for the builder and the tests.
    std::vector<Site> roads;
};

struct LevelLayout {
    MapLayout highway;  // mode 0
    MapLayout city;     // mode 1
    const MapLayout& map(int mode) const { return mode == 1 ? city : highway; }
};

inline constexpr int kLevelsPerMode = 5;

/// The layout of both maps (pure data; no world needed).
LevelLayout makeLevelLayout();
/// The layout of the "GamePlay" scene last built (made on first use).
const LevelLayout& currentLevelLayout();

}  // namespace scenes
