#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/physics/body.h"
#include "engine/traffic/lane_network.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autopilot/key_driver.h"
#include "game/autopilot/lane_route.h"

namespace game {
namespace {
using engine::Vec2;
constexpr float kKmh = 3.6f;

Vec2 headingDir(float yawDeg) {
    const float r = glm::radians(yawDeg);
    return {std::sin(r), std::cos(r)};
}

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Gap between two boxes in the plane, metres (negative when they overlap):
// the separating-axis bound.
float outlineGap(const Vec2& ca, const Vec2& fa, float la, float wa, const Vec2& cb, const Vec2& fb, float lb, float wb) {
    auto reach = [](const Vec2& f, float l, float w, const Vec2& axis) {
        return l * std::abs(glm::dot(f, axis)) + w * std::abs(glm::dot(Vec2{f.y, -f.x}, axis));
    };
    const Vec2 d = cb - ca;
    float gap = -1e30f;
    for (const Vec2& axis : {fa, Vec2{fa.y, -fa.x}, fb, Vec2{fb.y, -fb.x}}) {
        gap = std::max(gap, std::abs(glm::dot(d, axis)) - reach(fa, la, wa, axis) - reach(fb, lb, wb, axis));
    }
    return gap;
}

float polylineLength(const std::vector<Vec2>& points) {
    float metres = 0.f;
    for (size_t i = 1; i < points.size(); ++i) metres += glm::length(points[i] - points[i - 1]);
    return metres;
}

// Seconds of waiting after backing off from a car that waited for us.
constexpr float kYieldAfterBackOut = 3.f;
// Seconds at rest, waiting, before the engine is switched off.
constexpr float kEngineOffAfter = 5.f;
// Metres from the plan that count as knocked off it.
constexpr float kOffPlan = 10.f;
// Metres of detour beyond which a bus facing the wrong way turns on the road.
constexpr float kLongWayRound = 400.f;

// Traffic: how far ahead we look, and the room we leave behind a car.
constexpr float kLookAhead = 45.f;
constexpr float kStandOff = 3.5f;
// Side room kept to a car we pass, and to one that stands waiting for us.
constexpr float kPassMargin = 1.f;
constexpr float kSqueezeMargin = 0.3f;
// Closer than this (metres between outlines) a car counts as touching.
constexpr float kTouching = 0.4f;
// Comfortable braking for a full bus, m/s^2.
constexpr float kComfortBrake = 1.4f;
// A junction's box (half the street width and a margin) and how far out
// oncoming cross traffic is watched.
constexpr float kJunctionRadius = 10.f;
constexpr float kJunctionWatch = 32.f;
}  // namespace

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

void Autopilot::useKeys(bool on) {
    if (on == usingKeys()) return;
    if (keys_) keys_->releaseAll();
    keys_ = on ? std::make_unique<KeyDriver>(engine::input(world())) : nullptr;
    wanted_ = {};
    if (state_ != State::Idle) takeControls(true);
}

engine::VehicleController* Autopilot::bus() const {
    if (auto* v = vehicle.get()) return v;
    return object().get<engine::VehicleController>();
}

void Autopilot::takeControls(bool take) {
    // The player's input would overwrite our controls every step.
    // Driving by keys, the player's input is what carries them to the bus.
    if (auto* input = object().get<engine::PlayerVehicleInput>()) input->setEnabled(!take || keys_);
}

void Autopilot::driveTo(const Goal& goal) {
    goal_ = goal;
    planFrom(engine::toPlane(object().position()));
    beginTrip();
}

void Autopilot::beginTrip() {
    state_ = State::Driving;
    stuckTime_ = 0.f;
    bestRemaining_ = 1e30f;
    stalled_ = 0.f;
    blockedFor_ = 0.f;
    reversing_ = 0.f;
    yielding_ = 0.f;
    standing_ = 0.f;
    restartEngine();
    offPlan_ = 0.f;
    findTraffic();
    takeControls(true);
}

void Autopilot::follow(std::vector<Vec2> points, const Goal& goal) {
    goal_ = goal;
    path_.clear();
    path_.push_back(engine::toPlane(object().position()));
    for (const Vec2& p : points) path_.push_back(p);
    path_.push_back(goal.position);
    cumulative_.assign(path_.size(), 0.f);
    for (size_t i = 1; i < path_.size(); ++i) cumulative_[i] = cumulative_[i - 1] + glm::length(path_[i] - path_[i - 1]);
    segment_ = 0;
    beginTrip();
}

void Autopilot::findTraffic() {
    traffic_.clear();
    for (auto* spawner : engine::TrafficSpawner::activeIn(world())) traffic_.emplace_back(*spawner);
    trafficLookup_ = 0.f;
}

float Autopilot::freeRoadAhead(const Vec2& pos, const Vec2& fwd, float s) {
    const engine::VehicleController* v = bus();
    const float halfLength = v ? v->settings.length * 0.5f : 6.f;
    const float halfWidth = v ? v->settings.width * 0.5f : 1.25f;
    float free = 1e30f;
    blockerWaits_ = false;
    bool touching = false;
    const Vec2 start = pointAlong(s);
    seen_.clear();
    for (const auto& spawner : traffic_) {
        if (!spawner) continue;
        for (const engine::TrafficCar* car : spawner->cars()) {
            if (car->object().activeInHierarchy()) seen_.push_back({car, engine::toPlane(car->object().position())});
        }
    }
    for (const SeenCar& sc : seen_) {
        const engine::TrafficCar* car = sc.car;
        const Vec2 cp = sc.at;
        const Vec2 r = cp - pos;
        const float along = glm::dot(r, fwd);
        if (along < 0.f || along > kLookAhead + halfLength) continue;
        // Is it on our way? Closest approach of the plan ahead to the
        // car's outline (its corners and the middles of its sides).
        const Vec2 carFwd = sc.forward();
        const Vec2 carRight{carFwd.y, -carFwd.x};
        const Vec2 hl = carFwd * (car->length * 0.5f), hw = carRight * (car->width * 0.5f);
        const Vec2 outline[] = {cp + hl + hw, cp + hl - hw, cp - hl + hw, cp - hl - hw, cp + hl, cp - hl, cp};
        // The plan moves at most a metre a metre, so a car further from
        // its start than the stretch looked along (plus the car's own
        // reach and the margin) cannot come near it: no need to look.
        const float margin = car->blocked ? kSqueezeMargin : kPassMargin;
        const float reach = glm::length(Vec2{car->length, car->width}) * 0.5f;
        const float near = halfWidth + margin;
        const float fromStart = glm::length(start - cp);
        bool inTheWay = false;
        if (fromStart - (along + 4.f) - reach <= near + 0.5f) {
            // For the same reason the metres of plan before it comes
            // within reach of the car need no look either (a metre spare);
            // and one point near enough settles it.
            const float first = std::max(0.f, std::floor(fromStart - reach - near - 1.f));
            for (float k = first; k <= along + 4.f && !inTheWay; k += 1.f) {
                const Vec2 p = pointAlong(s + k);
                for (const Vec2& q : outline) inTheWay = inTheWay || glm::length(p - q) <= near;
            }
        }
        // Touching our front half (a corner cut, a swing wide): stop before
        // scraping along it; it waits for us, so we back off in a while.
        if (along > 0.f && outlineGap(pos, fwd, halfLength, halfWidth, cp, carFwd, car->length * 0.5f, car->width * 0.5f) <
                               kTouching) {
            free = std::min(free, 0.f);
            touching = true;
            continue;
        }
        // A car that waits for us will not move: squeeze past it if there is room.
        if (!inTheWay) continue;
        const float gap = along - halfLength - car->length * 0.5f;
        if (gap < free) {
            free = gap;
            blockerWaits_ = car->blocked;
        }
    }
    // A car we touch stands and gives way to us, whatever else is ahead: the
    // one way out is to back off it.
    if (touching) blockerWaits_ = true;
    // Give way at junctions: wait short of one that a car is about to cross.
    if (network) {
        for (const engine::Junction& j : network->junctions()) {
            const Vec2 r = j.position - pos;
            const float along = glm::dot(r, fwd);
            const float across = std::abs(cross(fwd, r));
            // Already in it, or not on our way: drive on.
            if (along < halfLength + kJunctionRadius - 2.f || along > kLookAhead || across > kJunctionRadius) continue;
            if (!junctionBusy(j.position, fwd)) continue;
            free = std::min(free, along - kJunctionRadius - halfLength);
        }
    }
    return free;
}

Vec2 Autopilot::SeenCar::forward() const {
    if (!headed) {
        heading = headingDir(engine::yawOf(car->object().rotation()));
        headed = true;
    }
    return heading;
}

// Asked only from freeRoadAhead's look, with its cars.
bool Autopilot::junctionBusy(const Vec2& junction, const Vec2& fwd) const {
    for (const SeenCar& sc : seen_) {
        const engine::TrafficCar* car = sc.car;
        const Vec2 cp = sc.at;
        const Vec2 carFwd = sc.forward();
        // Cars going our way are followed, not given way to.
        if (glm::dot(carFwd, fwd) > 0.7f) continue;
        // A standing car is no threat to cross in front of us (one on our
        // way is stopped for by freeRoadAhead); one waiting for us never goes.
        if (car->blocked || car->speed < 0.5f) continue;
        const Vec2 toJunction = junction - cp;
        const float d = glm::length(toJunction);
        if (d < kJunctionRadius + 2.f) return true;
        if (glm::dot(carFwd, toJunction) > 0.f && d < kJunctionWatch) return true;
    }
    return false;
}

void Autopilot::standStill(engine::VehicleController& v, bool waiting, float dt) {
    // Waiting a while: engine off, as the fuel gauge counts running time.
    if (waiting && std::abs(v.forwardSpeed()) < 0.3f) {
        standing_ += dt;
        if (standing_ > kEngineOffAfter && v.engineRunning() && !engineOff_) {
            if (!keys_) v.stopEngine();
            engineOff_ = true;
        }
        return;
    }
    standing_ = 0.f;
    restartEngine();
}

void Autopilot::restartEngine() {
    if (!engineOff_) return;
    engineOff_ = false;
    if (keys_) return;  // the hands switch it on
    if (auto* v = bus()) v->startEngine();
}

void Autopilot::hold() {
    state_ = State::Holding;
    takeControls(true);
}

void Autopilot::release() {
    restartEngine();
    state_ = State::Idle;
    if (keys_) keys_->releaseAll();
    else if (auto* v = bus()) v->control = {};
    takeControls(false);
}

void Autopilot::planFrom(const Vec2& start) {
    path_.clear();
    path_.push_back(start);
    const Vec2 goal = goal_.position;
    Vec2 runIn = goal;
    bool onRunIn = false;
    if (goal_.heading) {
        const Vec2 along = headingDir(*goal_.heading);
        runIn = goal - along * goal_.approach;
        // Already on the bay's line, past its run-in: straight on to the goal.
        const Vec2 r = start - goal;
        onRunIn = glm::dot(r, along) > -goal_.approach && glm::dot(r, along) < 0.5f &&
                  std::abs(cross(along, r)) < 2.f &&
                  glm::dot(headingDir(engine::yawOf(object().rotation())), along) > 0.9f;
    }
    if (!onRunIn && network && !network->lanes().empty()) {
        // Start planning a little ahead: the bus cannot turn on the spot.
        const Vec2 heading = headingDir(engine::yawOf(object().rotation()));
        const Vec2 ahead = start + heading * 6.f;
        auto route = laneRoute(*network, ahead, runIn, &heading);
        // Round the block unless that is a long way: on an open road, turn here.
        auto direct = laneRoute(*network, ahead, runIn);
        if (polylineLength(route) > polylineLength(direct) + kLongWayRound) route = std::move(direct);
        for (const Vec2& p : route) path_.push_back(p);
    }
    if (goal_.heading && !onRunIn) {
        path_.push_back(runIn);
        // A second point on the run-in keeps the pursuit point on the bay's line.
        path_.push_back(runIn + headingDir(*goal_.heading) * (goal_.approach * 0.5f));
    }
    path_.push_back(goal);
    // Drop points that double back close to the start.
    std::vector<Vec2> clean{path_.front()};
    for (size_t i = 1; i < path_.size(); ++i) {
        if (glm::length(path_[i] - clean.back()) > 0.5f) clean.push_back(path_[i]);
    }
    path_ = std::move(clean);
    cumulative_.assign(path_.size(), 0.f);
    for (size_t i = 1; i < path_.size(); ++i) cumulative_[i] = cumulative_[i - 1] + glm::length(path_[i] - path_[i - 1]);
    segment_ = 0;
}

Vec2 Autopilot::pointAlong(float s) const {
    if (path_.empty()) return {0.f, 0.f};
    if (s <= 0.f) return path_.front();
    // The first point at least s along (the distances only grow).
    const auto at = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), s);
    if (at != cumulative_.end()) {
        const auto i = static_cast<size_t>(at - cumulative_.begin());
        const float seg = cumulative_[i] - cumulative_[i - 1];
        const float t = seg > 0 ? (s - cumulative_[i - 1]) / seg : 0.f;
        return path_[i - 1] + (path_[i] - path_[i - 1]) * t;
    }
    // Past the end: keep going along the last segment.
    const Vec2 a = path_[path_.size() - 2 < path_.size() ? path_.size() - 2 : 0], b = path_.back();
    const Vec2 d = glm::length(b - a) > 1e-4f ? glm::normalize(b - a) : Vec2{0.f, 1.f};
    return b + d * (s - cumulative_.back());
}

float Autopilot::progressOf(const Vec2& p) {
    // Search a few segments ahead of the last one; plans never loop back.
    float best = 1e30f, bestS = cumulative_.empty() ? 0.f : cumulative_[segment_];
    size_t bestSeg = segment_;
    for (size_t i = segment_; i + 1 < path_.size() && i < segment_ + 4; ++i) {
        const Vec2 a = path_[i], b = path_[i + 1];
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        const Vec2 q = a + ab * t;
        const float d = glm::length(p - q);
        if (d < best - 1e-3f) {
            best = d;
            bestS = cumulative_[i] + std::sqrt(len2) * t;
            bestSeg = i;
        }
    }
    segment_ = bestSeg;
    return bestS;
}

void Autopilot::fixedUpdate() {
    engine::VehicleController* v = bus();
    if (!v || state_ == State::Idle) return;
    const float dt = world().time().fixedDeltaTime;
    if (!keys_) {
        think(*v, v->control, dt);
        return;
    }
    // By keys: look and decide only as often as a person does.
    if (!keys_->tick(dt)) return;
    think(*v, wanted_, KeyDriver::kDecideEvery);
    keys_->decide(wanted_, !engineOff_, *v);
}

void Autopilot::think(engine::VehicleController& vc, engine::VehicleControl& c, float dt) {
    engine::VehicleController* v = &vc;
    c.gearLever = 0.f;
    if (state_ != State::Driving) {
        c.throttle = 0.f;
        c.brake = 1.f;
        c.steer = 0.f;
        standStill(*v, true, dt);
        return;
    }
    if (!v->engineRunning() && !engineOff_) {
        c.throttle = 0.f;
        c.brake = 1.f;
        return;
    }
    const Vec2 pos = engine::toPlane(object().position());
    const Vec2 fwd = headingDir(engine::yawOf(object().rotation()));
    const float speed = v->forwardSpeed();  // m/s
    if (reversing_ > 0.f) {
        // Backing out of a corner, wheel turned the other way, then a fresh plan.
        reversing_ -= dt;
        restartEngine();
        c.gearLever = 1.f;
        c.throttle = 0.5f;
        c.brake = 0.f;
        c.steer = -backOutSteer_;
        if (reversing_ <= 0.f) {
            c.throttle = 0.f;
            c.brake = 1.f;
            planFrom(pos);
            yielding_ = kYieldAfterBackOut;
        }
        return;
    }
    if (yielding_ > 0.f) {
        // Backed off: give the car we were nose to nose with time to go.
        yielding_ -= dt;
        c.throttle = 0.f;
        c.brake = 1.f;
        return;
    }
    float s = progressOf(pos);
    // Knocked off the plan (a shove, a spin): plan again from here.
    // Not near the goal, where the run-in into a bay may start wide of the plan.
    const bool farFromGoal = cumulative_.empty() || cumulative_.back() - s > 30.f;
    offPlan_ = farFromGoal && glm::length(pointAlong(s) - pos) > kOffPlan ? offPlan_ + dt : 0.f;
    if (offPlan_ > 1.f) {
        offPlan_ = 0.f;
        planFrom(pos);
        s = progressOf(pos);
    }
    const float total = cumulative_.empty() ? 0.f : cumulative_.back();
    // Distance left: along the plan, but never less than the straight line to the goal's projection.
    const float toGoalAlong = glm::dot(goal_.position - pos, fwd);
    remaining_ = std::max(0.f, total - s);
    if (remaining_ < 3.f) remaining_ = std::max(0.f, toGoalAlong);

    // Steering: pure pursuit from the rear axle.
    const float wheelbase = v->settings.wheelbase;
    const Vec2 rear = pos - fwd * (wheelbase * 0.5f);
    const float lookahead = std::clamp(std::abs(speed) * 1.1f + 4.f, 5.f, 14.f);
    const Vec2 target = pointAlong(s + lookahead);
    const Vec2 toTarget = target - rear;
    const Vec2 right{fwd.y, -fwd.x};
    const float alpha = std::atan2(glm::dot(toTarget, right), glm::dot(toTarget, fwd));
    const float ld = std::max(1.f, glm::length(toTarget));
    const float wanted = glm::degrees(std::atan2(2.f * wheelbase * std::sin(alpha), ld));
    const float frac = std::clamp(std::abs(speed) * kKmh / std::max(1.f, v->maxSpeed()), 0.f, 1.f);
    const float lock = v->settings.maxSteerAngle + (v->settings.highSpeedSteerAngle - v->settings.maxSteerAngle) * frac;
    c.steer = std::clamp(wanted / std::max(1.f, lock), -1.f, 1.f);

    // Speed: cruise, slow for the bend ahead and for the goal.
    float wantKmh = std::min(cruiseKmh, v->maxSpeed() * 0.95f);
    // Each stretch of the plan ahead sets a speed for its bend; a heavy bus
    // brakes gently, so it starts slowing for a corner well before it.
    for (float k : {2.f, 10.f, 18.f, 26.f}) {
        const Vec2 from = k <= 2.f ? fwd : pointAlong(s + k) - pointAlong(s + k - 8.f);
        const Vec2 far = pointAlong(s + k + 16.f) - pointAlong(s + k);
        if (glm::length(far) < 1e-3f || glm::length(from) < 1e-3f) continue;
        const Vec2 a = glm::normalize(from), b = glm::normalize(far);
        const float bend = std::abs(std::atan2(cross(a, b), glm::dot(a, b)));
        const float bendSpeed = glm::mix(cruiseKmh, 12.f, std::clamp(glm::degrees(bend) / 70.f, 0.f, 1.f)) / kKmh;
        const float reach = std::max(0.f, k - 2.f);
        wantKmh = std::min(wantKmh, std::sqrt(bendSpeed * bendSpeed + 2.f * kComfortBrake * reach) * kKmh);
    }
    // Deep in a turn, hold a crawl: the lock narrows with speed, and a bus
    // that speeds up halfway round runs wide.
    if (std::abs(c.steer) > 0.6f) wantKmh = std::min(wantKmh, 12.f);
    const float stopAt = std::max(0.f, remaining_ - 0.2f);
    wantKmh = std::min(wantKmh, std::sqrt(2.f * 1.4f * stopAt) * kKmh);
    if (remaining_ < 8.f) wantKmh = std::min(wantKmh, 2.f + remaining_ * 1.2f);
    // Traffic ahead on our way: stop short of it, bumper to bumper.
    trafficLookup_ += dt;
    if (trafficLookup_ > 2.f && traffic_.empty()) findTraffic();
    const float free = freeRoadAhead(pos, fwd, s) - kStandOff;
    bool blocked = false;
    if (free < 1e29f) {
        const float room = std::max(0.f, free);
        wantKmh = std::min(wantKmh, std::sqrt(2.f * kComfortBrake * room) * kKmh);
        blocked = room < 0.5f;
    }
    standStill(*v, blocked, dt);
    // Nose to nose with a car that waits for us: back off and let it pass.
    waitedBehind_ = blocked && blockerWaits_ ? waitedBehind_ + dt : 0.f;
    if (waitedBehind_ > 4.f) {
        waitedBehind_ = 0.f;
        reversing_ = 2.5f;
        backOutSteer_ = 0.f;
        return;
    }
    // Headway: a plan that stops shrinking while the road is clear is stuck.
    if (remaining_ < bestRemaining_ - 1.f) {
        bestRemaining_ = remaining_;
        stalled_ = 0.f;
    } else {
        stalled_ += dt;
    }
    blockedFor_ = blocked ? blockedFor_ + dt : 0.f;

    const bool there = remaining_ <= goal_.tolerance * 0.5f || (remaining_ < goal_.tolerance && speed < 0.6f);
    if (there) {
        c.throttle = 0.f;
        c.brake = 1.f;
        if (std::abs(speed) * kKmh < 0.3f) state_ = State::Arrived;
        return;
    }
    if (blocked) {
        c.throttle = 0.f;
        c.brake = 1.f;
        return;
    }
    const float err = wantKmh / kKmh - speed;
    if (err > 0.f) {
        c.throttle = std::clamp(err * 0.6f + 0.15f, 0.f, 1.f);
        c.brake = 0.f;
    } else {
        c.throttle = 0.f;
        c.brake = std::clamp(-err * 0.35f, 0.f, 1.f);
    }
    // Pinned against something: back out, then plan again from there.
    if (std::abs(speed) < 0.2f && c.throttle > 0.5f) {
        stuckTime_ += dt;
        if (stuckTime_ > 3.f) {
            reversing_ = 2.f;
            backOutSteer_ = c.steer;
            stuckTime_ = 0.f;
        }
    } else {
        stuckTime_ = 0.f;
    }
}

}  // namespace game
