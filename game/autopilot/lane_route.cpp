#include "game/autopilot/lane_route.h"

#include <algorithm>
#include <cmath>

#include "engine/traffic/lane_network.h"

namespace game {

engine::LanePosition nearestAlong(const engine::LaneNetwork& net, const engine::Vec2& point, const engine::Vec2& heading) {
    engine::LanePosition best;
    float bestDistance = 1e30f;
    for (size_t l = 0; l < net.lanes().size(); ++l) {
        const auto& pts = net.lanes()[l].points;
        float along = 0.f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const engine::Vec2 ab = pts[i + 1] - pts[i];
            const float len = glm::length(ab);
            if (len < 1e-4f) continue;
            if (glm::dot(ab / len, heading) >= 0.5f) {
                const float t = std::clamp(glm::dot(point - pts[i], ab) / (len * len), 0.f, 1.f);
                const float d = glm::length(point - (pts[i] + ab * t));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = {static_cast<int>(l), along + len * t};
                }
            }
            along += len;
        }
    }
    return best.lane >= 0 ? best : net.nearest(point);
}

namespace {

// Turning at a junction, the lanes meet at its centre: a bus aiming there
// swings wide into the oncoming lane (and onto the far pavement). Instead
// it takes an arc of kTurnRadius from its own lane into the new one.
constexpr float kTurnRadius = 12.f;
constexpr int kArcPoints = 6;

std::vector<engine::Vec2> roundTurns(const engine::LaneNetwork& net, const std::vector<engine::Vec2>& in) {
    using engine::Vec2;
    std::vector<Vec2> out;
    size_t i = 0;
    while (i < in.size()) {
        bool rounded = false;
        if (!out.empty() && i >= 2 && i + 2 < in.size()) {
            bool centre = false;
            for (const engine::Junction& j : net.junctions()) centre = centre || glm::length(in[i] - j.position) < 0.5f;
            const Vec2 before = in[i - 1] - in[i - 2], after = in[i + 2] - in[i + 1];
            if (centre && glm::length(before) > 1e-3f && glm::length(after) > 1e-3f) {
                const Vec2 b = glm::normalize(before), a = glm::normalize(after);
                const float turn = std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
                const float cr = b.x * a.y - b.y * a.x;
                // Where the two lanes' lines cross: the corner the arc rounds.
                const Vec2 d = in[i + 1] - in[i - 1];
                const float t = std::abs(cr) > 1e-4f ? (d.x * a.y - d.y * a.x) / cr : 0.f;
                const Vec2 corner = in[i - 1] + b * t;
                const float reach = kTurnRadius * std::tan(turn * 0.5f);
                const bool room = glm::length(corner - in[i - 2]) > reach + 0.5f && glm::length(in[i + 2] - corner) > reach + 0.5f;
                if (turn > glm::radians(30.f) && turn < glm::radians(150.f) && room) {
                    // Drop the lane ends and the centre; lay the arc in their place.
                    out.pop_back();
                    const Vec2 start = corner - b * reach;
                    const Vec2 side = cr < 0.f ? Vec2{b.y, -b.x} : Vec2{-b.y, b.x};  // toward the arc's centre
                    const Vec2 hub = start + side * kTurnRadius;
                    const float sign = cr < 0.f ? -1.f : 1.f;
                    for (int k = 0; k <= kArcPoints; ++k) {
                        const float ang = sign * turn * static_cast<float>(k) / kArcPoints;
                        const Vec2 r = start - hub;
                        const float cs = std::cos(ang), sn = std::sin(ang);
                        out.push_back(hub + Vec2{r.x * cs - r.y * sn, r.x * sn + r.y * cs});
                    }
                    i += 2;  // past the centre and the next lane's first point
                    rounded = true;
                }
            }
        }
        if (!rounded) out.push_back(in[i]);
        ++i;
    }
    return out;
}

}  // namespace

std::vector<engine::Vec2> laneRoute(const engine::LaneNetwork& net, const engine::Vec2& from, const engine::Vec2& to,
                                    const engine::Vec2* heading, float turnBackPenalty) {
    const engine::LanePosition a = heading ? nearestAlong(net, from, *heading) : net.nearest(from);
    const engine::LanePosition b = net.nearest(to);
    const std::vector<engine::Vec2> out = net.routeBetween(a, b, {.turnBack = turnBackPenalty, .mergeDistance = 1e-3f});
    // Along one lane there is no junction to cross or turn in.
    if (a.lane == b.lane && b.distance >= a.distance) return out;
    // Lanes meet at the junction's centre, across the middle of the road:
    // going straight over, a bus keeps to its side instead (turning, the
    // centre gives the wide arc it needs).
    std::vector<engine::Vec2> kept;
    for (size_t i = 0; i < out.size(); ++i) {
        bool straightOver = false;
        if (i >= 2 && i + 2 < out.size()) {
            bool centre = false;
            for (const engine::Junction& j : net.junctions()) centre = centre || glm::length(out[i] - j.position) < 0.5f;
            // The lanes either side run along the line joining their ends.
            const engine::Vec2 across = out[i + 1] - out[i - 1];
            const engine::Vec2 before = out[i - 1] - out[i - 2], after = out[i + 2] - out[i + 1];
            straightOver = centre && glm::length(across) > 1e-3f && glm::length(before) > 1e-3f &&
                           glm::length(after) > 1e-3f &&
                           glm::dot(glm::normalize(before), glm::normalize(across)) > 0.95f &&
                           glm::dot(glm::normalize(after), glm::normalize(across)) > 0.95f;
        }
        if (!straightOver) kept.push_back(out[i]);
    }
    return roundTurns(net, kept);
}

}  // namespace game
