#pragma once
// The autopilot's plan on the lanes: the shortest drive as a bus would take
// it, where turning back on the same street costs extra (a 12 m bus cannot
// turn round in a junction; it goes round the block instead).
#include <vector>

#include "engine/core/math.h"

namespace engine {
class LaneNetwork;
}

namespace game {

/// Metres a turn back onto the reverse lane counts for.
inline constexpr float kTurnBackPenalty = 600.f;

/// Lane points from the lane point nearest `from` to the one nearest `to`
/// (empty when unreachable).
std::vector<engine::Vec2> laneRoute(const engine::LaneNetwork& net, const engine::Vec2& from, const engine::Vec2& to,
                                    float turnBackPenalty = kTurnBackPenalty);

}  // namespace game
