#include "engine/traffic/lane_network.h"
namespace engine {
int LaneNetwork::addJunction(const Vec2& p) { junctions_.push_back({p, {}, {}}); return int(junctions_.size()) - 1; }
int LaneNetwork::addLane(int, int, float, std::vector<Vec2>) { return -1; }
void LaneNetwork::addRoad(int, int, float, float) {}
float LaneNetwork::length(int) const { return 0.f; }
Vec2 LaneNetwork::pointAt(int, float) const { return {}; }
Vec2 LaneNetwork::directionAt(int, float) const { return {0.f, 1.f}; }
const std::vector<int>& LaneNetwork::next(int) const { static const std::vector<int> none; return none; }
LanePosition LaneNetwork::nearest(const Vec2&) const { return {}; }
std::vector<Vec2> LaneNetwork::route(const Vec2&, const Vec2&) const { return {}; }
void LaneNetwork::measure(int) {}
}  // namespace engine
