#pragma once
// Road lanes: directed polylines in the ground plane (world x, z), each with
// a speed limit, joined at junctions. A lane leaves its `from` junction and
// arrives at its `to` junction; any lane leaving `to` may follow it.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Lane {
    std::vector<Vec2> points;  // at least two, in driving order
    float speedLimit = 50.f;   // km/h
    int from = -1;             // junction indices
    int to = -1;
};

struct Junction {
    Vec2 position{0.f};
    std::vector<int> outgoing;  // lanes leaving
    std::vector<int> incoming;  // lanes arriving
};

/// A point on a lane: lane index and distance along it (metres).
struct LanePosition {
    int lane = -1;
    float distance = 0.f;
};

/// How a route search weighs the drive.
struct RouteCosts {
    /// Metres added for turning back onto the reverse lane of the same street.
    float turnBack = 0.f;
    /// A point closer than this to the one before it is left out.
    float mergeDistance = 1e-4f;
};

class LaneNetwork {
public:
    int addJunction(const Vec2& position);
    /// A lane from junction `from` to junction `to` through `via` (optional
    /// inner points). Returns the lane index.
    int addLane(int from, int to, float speedLimitKmh, std::vector<Vec2> via = {});
    /// Two lanes, one each way, between two junctions.
    void addRoad(int a, int b, float speedLimitKmh, float laneOffset = 1.75f);

    const std::vector<Lane>& lanes() const { return lanes_; }
    const std::vector<Junction>& junctions() const { return junctions_; }
    const Lane& lane(int i) const { return lanes_[static_cast<size_t>(i)]; }
    float length(int lane) const;
    Vec2 pointAt(int lane, float distance) const;
    /// Unit driving direction at a distance along the lane.
    Vec2 directionAt(int lane, float distance) const;
    /// Lanes that may follow `lane` at its end junction.
    const std::vector<int>& next(int lane) const;
    /// The nearest point on any lane (lane -1 when there are none).
    LanePosition nearest(const Vec2& point) const;

    /// Shortest drive along lanes from the lane point nearest `from` to the
    /// one nearest `to`, as a polyline (empty when unreachable).
    std::vector<Vec2> route(const Vec2& from, const Vec2& to) const { return routeBetween(nearest(from), nearest(to)); }
    /// The same between two lane points, weighed by `costs`.
    std::vector<Vec2> routeBetween(const LanePosition& from, const LanePosition& to, const RouteCosts& costs = {}) const;
    /// True when lane b runs back the way lane a came (the same two junctions).
    bool turnsBack(int a, int b) const;

private:
    void measure(int lane);
    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
    std::vector<std::vector<float>> cumulative_;  // per lane: distance at each point
    std::vector<std::vector<Vec2>> directions_;   // per lane: each segment's unit direction
};

}  // namespace engine
