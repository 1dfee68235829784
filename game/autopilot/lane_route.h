#pragma once
// The autopilot's plan on the lanes: the shortest drive as a bus would take
// it, where turning back on the same street costs extra (a 12 m bus cannot
// turn round in a junction; it goes round the block instead).
#include <vector>

#include "engine/core/math.h"
#include "engine/traffic/lane_network.h"

namespace game {

/// Metres a turn back onto the reverse lane counts for.
inline constexpr float kTurnBackPenalty = 600.f;

/// Lane points from the lane point nearest `from` to the one nearest `to`
/// (empty when unreachable). With a heading (a unit vector), the start is on
/// the nearest lane that runs that way, so a bus is not planned against the
/// traffic of the street it stands in.
std::vector<engine::Vec2> laneRoute(const engine::LaneNetwork& net, const engine::Vec2& from, const engine::Vec2& to,
                                    const engine::Vec2* heading = nullptr, float turnBackPenalty = kTurnBackPenalty);

/// The nearest lane point whose lane runs within 60 degrees of `heading`
/// (the nearest of all when none does).
engine::LanePosition nearestAlong(const engine::LaneNetwork& net, const engine::Vec2& point, const engine::Vec2& heading);

}  // namespace game
