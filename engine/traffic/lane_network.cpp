/*
 * Builds a directed graph of traffic lanes between junctions and answers geometric and routing
 * questions about it. Junctions, lanes and their measurements sit in vectors that only grow here,
 * so an index handed out stays valid and names the same item. Adding a lane links it to both end
 * junctions and measures it at once; position, direction and length queries then read those cached
 * tables by distance along the lane. Routing follows the outgoing lists from lane to lane and
 * turns the result back into points.
 */
#include "engine/traffic/lane_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {

int LaneNetwork::addJunction(const Vec2& position) {
    junctions_.push_back({position, {}, {}});
    return static_cast<int>(junctions_.size()) - 1;
}

int LaneNetwork::addLane(int from, int to, float speedLimitKmh, std::vector<Vec2> via) {
    const int count = static_cast<int>(junctions_.size());
    // Bad junction indices add nothing and give -1, whereas addRoad looks its junctions up with
    // at(), which throws.
    if (from < 0 || to < 0 || from >= count || to >= count) return -1;
    Lane lane;
    lane.from = from;
    lane.to = to;
    lane.speedLimit = speedLimitKmh;
    // The end junctions' positions bracket the via points, so a lane has at least two points;
    // segmentAt and measure rely on that.
    lane.points.push_back(junctions_[size_t(from)].position);
    for (const Vec2& p : via) lane.points.push_back(p);
    lane.points.push_back(junctions_[size_t(to)].position);
    lanes_.push_back(std::move(lane));
    const int index = static_cast<int>(lanes_.size()) - 1;
    junctions_[size_t(from)].outgoing.push_back(index);
    junctions_[size_t(to)].incoming.push_back(index);
    // Must follow the push into lanes_, since measure reads the points from there and sizes its
    // tables by the lane count.
    measure(index);
    return index;
}

void LaneNetwork::addRoad(int a, int b, float speedLimitKmh, float laneOffset) {
    const Vec2 pa = junctions_.at(size_t(a)).position;
    const Vec2 pb = junctions_.at(size_t(b)).position;
    const float len = glm::length(pb - pa);
    if (len < 1e-3f) return;
    const Vec2 d = (pb - pa) / len;
    // A quarter turn clockwise: heading (0, 1) gives (1, 0).
    const Vec2 right{d.y, -d.x};
    // Lanes meet at the junction centres, so a car turning never jumps; in
    // between each keeps to its right-hand side.
    const float in = std::min(laneOffset * 2.f, 0.25f * len);
    // With a 100 long road and an offset of 2, the side points lie 4 from each end. On a road 8
    // long the quarter limit makes that 2, so the two points keep their order.
    addLane(a, b, speedLimitKmh, {pa + d * in + right * laneOffset, pb - d * in + right * laneOffset});
    addLane(b, a, speedLimitKmh, {pb - d * in - right * laneOffset, pa + d * in - right * laneOffset});
}

void LaneNetwork::measure(int lane) {
    if (cumulative_.size() < lanes_.size()) cumulative_.resize(lanes_.size());
    const auto& pts = lanes_[size_t(lane)].points;
    auto& cum = cumulative_[size_t(lane)];
    // Running distance at each point: (0,0), (3,4), (3,10) gives 0, 5, 11, the last being the
    // lane's length.
    cum.assign(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) cum[i] = cum[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // Asked for many times a step by the traffic: worked out once here.
    if (directions_.size() < lanes_.size()) directions_.resize(lanes_.size());
    auto& dirs = directions_[size_t(lane)];
    // One direction per segment. The preset (0, 1) stays for a segment of zero length, which would
    // otherwise divide by zero.
    dirs.assign(pts.size() - 1, Vec2{0.f, 1.f});
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        const float len = glm::length(d);
        if (len > 0.f) dirs[i] = d / len;
    }
}

float LaneNetwork::length(int lane) const { return cumulative_[size_t(lane)].back(); }

namespace {
// Index of the segment holding a distance along the lane.
size_t segmentAt(const std::vector<float>& cum, float distance) {
    // Finds the first point beyond the distance and steps back one. With 0, 10, 10, 30, a distance
    // of 10 gives segment 2, passing over the empty one; 30 or more is capped to segment 2, and a
    // negative distance gives 0.
    auto it = std::upper_bound(cum.begin(), cum.end(), distance);
    size_t i = it == cum.begin() ? 0 : size_t(it - cum.begin()) - 1;
    return std::min(i, cum.size() - 2);
}
}  // namespace


Vec2 LaneNetwork::directionAt(int lane, float distance) const {
    return directions_[size_t(lane)][segmentAt(cumulative_[size_t(lane)], distance)];
}

LanePose LaneNetwork::poseAt(int lane, float distance) const {
    const auto& pts = lanes_[size_t(lane)].points;
    const auto& cum = cumulative_[size_t(lane)];
    const size_t i = segmentAt(cum, distance);
    const float seg = cum[i + 1] - cum[i];
    // Clamping holds distances outside the lane at its ends. With 0, 5, 11, a distance of 8 falls
    // halfway along segment 1.
    const float t = seg > 0.f ? std::clamp((distance - cum[i]) / seg, 0.f, 1.f) : 0.f;
    return {pts[i] + (pts[i + 1] - pts[i]) * t, directions_[size_t(lane)][i]};
}

Vec2 LaneNetwork::pointAt(int lane, float distance) const { return poseAt(lane, distance).point; }

const std::vector<int>& LaneNetwork::next(int lane) const {
    return junctions_[size_t(lanes_[size_t(lane)].to)].outgoing;
}

LanePosition LaneNetwork::nearest(const Vec2& point) const {
    LanePosition best;
    float bestDist = std::numeric_limits<float>::max();
    for (size_t l = 0; l < lanes_.size(); ++l) {
        const auto& pts = lanes_[l].points;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec2 ab = pts[i + 1] - pts[i];
            const float len2 = glm::dot(ab, ab);
            // Projects the point onto the segment and clamps to its ends; a zero-length segment
            // counts as its start point.
            const float t = len2 > 0.f ? std::clamp(glm::dot(point - pts[i], ab) / len2, 0.f, 1.f) : 0.f;
            const float d = glm::length(point - (pts[i] + ab * t));
            // Strictly less, so the earliest lane wins a tie. Without lanes the default
            // LanePosition is returned.
            if (d < bestDist) {
                bestDist = d;
                best = {int(l), cumulative_[l][i] + t * std::sqrt(len2)};
            }
        }
    }
    return best;
}

bool LaneNetwork::turnsBack(int a, int b) const {
    const Lane& la = lane(a);
    const Lane& lb = lane(b);
    return la.from == lb.to && la.to == lb.from;
}

std::vector<Vec2> LaneNetwork::routeBetween(const LanePosition& a, const LanePosition& b, const RouteCosts& costs) const {
    if (a.lane < 0 || b.lane < 0) return {};

    // Appends a stretch of a lane, without repeating the joint point.
    std::vector<Vec2> out;
    auto append = [&](int lane, float s0, float s1) {
        const auto& pts = lanes_[size_t(lane)].points;
        const auto& cum = cumulative_[size_t(lane)];
        auto push = [&](const Vec2& p) {
            // Points within mergeDistance of the last one kept are dropped, which can include the
            // end of a stretch.
            if (out.empty() || glm::length(out.back() - p) > costs.mergeDistance) out.push_back(p);
        };
        push(pointAt(lane, s0));
        for (size_t i = 0; i < pts.size(); ++i) {
            if (cum[i] > s0 && cum[i] < s1) push(pts[i]);
        }
        push(pointAt(lane, s1));
    };
    // Only a target ahead on the same lane is direct. One behind goes through the search, which
    // must find a way round back into this lane.
    if (a.lane == b.lane && b.distance >= a.distance) {
        append(a.lane, a.distance, b.distance);
        return out;
    }

    // Dijkstra over lanes: a lane's cost is the drive to its end (to b's
    // point on b's lane), plus the penalty for turning back into it.
    const size_t n = lanes_.size();
    const float inf = std::numeric_limits<float>::max();
    std::vector<float> cost(n, inf);
    std::vector<int> previous(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // Costs are lengths plus turning penalties; speed limits play no part. Starting at 4 on a lane
    // of 10 costs 6, a following lane of 20 makes 26, and a target 5 into the next makes 31.
    cost[size_t(a.lane)] = length(a.lane) - a.distance;
    open.push({cost[size_t(a.lane)], a.lane});
    float best = inf;
    int reached = -1;
    while (!open.empty()) {
        auto [c, lane] = open.top();
        open.pop();
        // Skips queue entries since replaced by a cheaper one, and those that can no longer beat
        // the best route found.
        if (c > cost[size_t(lane)] || c >= best) continue;
        for (int nx : next(lane)) {
            const float turn = costs.turnBack > 0.f && turnsBack(lane, nx) ? costs.turnBack : 0.f;
            // The target lane is settled here and never queued from here, so its own cost stays
            // untouched even when it is also the start lane.
            if (nx == b.lane) {
                if (c + turn + b.distance < best) {
                    best = c + turn + b.distance;
                    reached = lane;
                }
                continue;
            }
            const float nc = c + turn + length(nx);
            if (nc < cost[size_t(nx)]) {
                cost[size_t(nx)] = nc;
                previous[size_t(nx)] = lane;
                open.push({nc, nx});
            }
        }
    }
    if (reached < 0) return {};
    std::vector<int> chain{b.lane};
    // Walks back from the last lane before the target and stops at the start lane. When start and
    // target share a lane, it stands at both ends of the chain.
    for (int l = reached; l != -1; l = (l == a.lane ? -1 : previous[size_t(l)])) chain.push_back(l);
    std::reverse(chain.begin(), chain.end());
    for (size_t i = 0; i < chain.size(); ++i) {
        const int l = chain[i];
        // The first lane runs from a's distance, the last up to b's, and those between in full.
        append(l, i == 0 ? a.distance : 0.f, i + 1 == chain.size() ? b.distance : length(l));
    }
    return out;
}

}  // namespace engine
