#include "engine/traffic/traffic_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/traffic/traffic_car.h"

namespace engine {

namespace {
constexpr float kLookAhead = 60.f;  // m: farther than any car needs to stop
constexpr float kPathProbe = 12.f;       // m of its own path a car checks for the bus
constexpr float kStandoffSeconds = 6.f;  // s a car and the bus may block each other before the car leaves
constexpr int kPlaceTries = 24;
// A car the bus touches stops, and waits this long once they are apart.
constexpr float kGiveWaySeconds = 2.f;
constexpr float kTouchGap = 0.3f;  // m between outlines that counts as touching
// Backing away from what comes at a car from ahead (a reversing bus, a car
// backing off it): it keeps this much room, never less than kMinGap, backing
// at most kMaxBackSpeed and keeping kRearRoom to the car behind it.
constexpr float kBackOffGap = 4.5f;
constexpr float kMinGap = 3.f;
constexpr float kMaxBackSpeed = 5.f;  // m/s: quicker than a bus reverses
constexpr float kRearRoom = 1.5f;
// A car that must back away but cannot (nowhere to go) and is about to be
// touched leaves for a lane out of view after this long, so it never pins the bus.
constexpr float kCorneredSeconds = 0.3f;
constexpr float kJunctionSlack = 5.f;  // m: a lane may start a little off where the one before ends
// Passing a bus that stands in the lane (at a stop): after waiting this long
// behind it, a car pulls into the lane on its left when that lane is a
// lane's width away and free for kPassClear metres ahead (oncoming cars
// included), passes, and pulls back in once clear of the bus's nose.
constexpr float kPassWait = 2.5f;     // s
constexpr float kPassClear = 110.f;   // m ahead, and kPassBehind behind
constexpr float kPassBehind = 8.f;
constexpr float kSwerveRate = 1.6f;   // m/s sideways
constexpr float kPassGap = 2.5f;      // m kept to the bus's corner while pulling out
constexpr float kBusStill = 0.3f;     // m/s: the bus counts as standing

// Gap between two boxes in the plane (centre, forward axis, half length and
// width), metres; negative when they overlap. The separating-axis bound.
struct Outline {
    Vec2 centre, fwd;
    float halfLength, halfWidth;
};
float gapBetween(const Outline& a, const Outline& b) {
    auto reach = [](const Outline& o, const Vec2& axis) {
        const Vec2 side{o.fwd.y, -o.fwd.x};
        return o.halfLength * std::abs(glm::dot(o.fwd, axis)) + o.halfWidth * std::abs(glm::dot(side, axis));
    };
    const Vec2 d = b.centre - a.centre;
    float gap = -1e30f;
    for (const Vec2& axis : {a.fwd, Vec2{a.fwd.y, -a.fwd.x}, b.fwd, Vec2{b.fwd.y, -b.fwd.x}}) {
        gap = std::max(gap, std::abs(glm::dot(d, axis)) - reach(a, axis) - reach(b, axis));
    }
    return gap;
}

float yawOfDirection(const Vec2& d) { return glm::degrees(std::atan2(d.x, d.y)); }

// The lane a car backing out of the start of `lane` backs into: the
// arriving one that runs straightest into it (-1: none).
int laneBefore(const LaneNetwork& net, int lane) {
    const int from = net.lane(lane).from;
    if (from < 0) return -1;
    const Vec2 dir = net.directionAt(lane, 0.f);
    int best = -1;
    float bestDot = -2.f;
    for (int in : net.junctions()[size_t(from)].incoming) {
        const float d = glm::dot(net.directionAt(in, net.length(in)), dir);
        if (d > bestDot) {
            bestDot = d;
            best = in;
        }
    }
    return best;
}

std::vector<MaterialRef> defaultPaints() {
    return {makeMaterial("TrafficRed", Color::rgb(190, 40, 40)), makeMaterial("TrafficBlue", Color::rgb(40, 80, 180)),
            makeMaterial("TrafficWhite", Color::rgb(230, 230, 230)), makeMaterial("TrafficGrey", Color::rgb(110, 110, 120)),
            makeMaterial("TrafficYellow", Color::rgb(230, 190, 40))};
}
}  // namespace

namespace {
// Every woken spawner of every world (tests run several worlds).
std::vector<TrafficSpawner*>& woken() {
    static std::vector<TrafficSpawner*> all;
    return all;
}
}  // namespace

TrafficSpawner::~TrafficSpawner() { std::erase(woken(), this); }

void TrafficSpawner::awake() {
    if (std::find(woken().begin(), woken().end(), this) == woken().end()) woken().push_back(this);
}

std::vector<TrafficSpawner*> TrafficSpawner::activeIn(const World& world) {
    std::vector<TrafficSpawner*> out;
    for (TrafficSpawner* s : woken()) {
        if (&s->world() == &world && !s->destroyed() && s->object().activeInHierarchy()) out.push_back(s);
    }
    return out;
}

void TrafficSpawner::start() {
    if (!player) player = world().findWithTag("Player");
    if (!spawned_) spawnAll();
}

void TrafficSpawner::fixedUpdate() { step(world().time().fixedDeltaTime * world().time().timeScale); }

void TrafficSpawner::spawnAll() {
    spawned_ = true;
    if (!network || network->lanes().empty()) return;
    if (paints.empty()) paints = defaultPaints();
    static const MaterialRef glass = makeMaterial("TrafficGlass", Color::rgb(30, 40, 55));
    for (int i = 0; i < settings.carCount; ++i) {
        Object& o = object().createChild("TrafficCar" + std::to_string(i));
        auto& car = o.add<TrafficCar>();
        car.length = settings.carLength;
        car.width = settings.carWidth;
        o.add<Body>(BodyDef{.type = BodyType::Kinematic});
        o.add<Collider>(Collider::box({car.width, car.length}));
        const MaterialRef& paint = paints[size_t(random::range(0, int(paints.size()) - 1))];
        if (dress) {
            dress(o, i, paint);
            cars_.push_back(&car);
            if (!place(car, false)) o.setActive(false);
            continue;
        }
        // A simple model: body box and a darker cabin.
        Object& shell = o.createChild("Body");
        shell.setLocalPosition({0.f, 0.55f, 0.f});
        auto& mesh = shell.add<MeshRenderer>();
        mesh.size = {car.width, 0.8f, car.length};
        mesh.material = paint;
        Object& cabin = o.createChild("Cabin");
        cabin.setLocalPosition({0.f, 1.2f, -0.2f});
        auto& cabinMesh = cabin.add<MeshRenderer>();
        cabinMesh.size = {car.width * 0.9f, 0.6f, car.length * 0.5f};
        cabinMesh.material = glass;
        cars_.push_back(&car);
        if (!place(car, false)) o.setActive(false);
    }
}

bool TrafficSpawner::place(TrafficCar& car, bool outOfView) {
    const LaneNetwork& net = *network;
    const int laneCount = static_cast<int>(net.lanes().size());
    const bool hasPlayer = static_cast<bool>(player);
    const Vec2 p = hasPlayer ? toPlane(player->position()) : Vec2{0.f};
    const Vec2 pf = hasPlayer ? Vec2{player->forward().x, player->forward().z} : Vec2{0.f, 1.f};
    for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
        const int lane = random::range(0, laneCount - 1);
        const float len = net.length(lane);
        if (len < car.length) continue;
        const float s = random::rangeFloat(0.f, len);
        const Vec2 at = net.pointAt(lane, s);
        if (hasPlayer) {
            const float d = glm::length(at - p);
            if (d < settings.minSpawnDistance || d > settings.recycleDistance * 0.9f) continue;
            // Out of view: behind the player, or far enough to be a speck.
            if (outOfView && glm::dot(at - p, pf) > 0.f && d < settings.recycleDistance * 0.6f) continue;
        }
        bool clear = true;
        for (TrafficCar* other : cars_) {
            if (other == &car || other->at.lane < 0 || !other->object().activeSelf()) continue;
            if (glm::length(net.pointAt(other->at.lane, other->at.distance) - at) < settings.safeGap + car.length) {
                clear = false;
                break;
            }
        }
        if (!clear) continue;
        placeAt(car, {lane, s});
        return true;
    }
    return false;
}

void TrafficSpawner::placeAt(TrafficCar& car, LanePosition at) {
    car.at = at;
    car.speed = 0.f;
    car.nextLane = -1;
    car.blocked = false;
    car.givingWay = 0.f;
    car.swerve = car.swerveTo = car.waitedBehindBus = 0.f;
    Object& o = car.object();
    o.setPosition(fromPlane(network->pointAt(at.lane, at.distance), o.position().y));
    o.setEulerAngles({0.f, yawOfDirection(network->directionAt(at.lane, at.distance)), 0.f});
}

void TrafficSpawner::step(float dt) {
    if (!network || dt <= 0.f || cars_.empty()) return;
    const LaneNetwork& net = *network;
    const size_t laneCount = net.lanes().size();

    // Cars by lane, in driving order.
    // A town has many more lanes than cars: only the lanes holding cars are
    // emptied, sorted and walked (in lane order, as a walk of them all would).
    std::vector<std::vector<TrafficCar*>>& byLane = byLane_;
    for (size_t l : lanesHeld_)
        if (l < byLane.size()) byLane[l].clear();
    lanesHeld_.clear();
    byLane.resize(laneCount);
    // Which cars take part, asked once: nothing in a step switches a car on or off.
    active_.resize(cars_.size());
    for (size_t c = 0; c < cars_.size(); ++c) {
        TrafficCar* car = cars_[c];
        active_[c] = car->object().activeInHierarchy();
        if (car->at.lane < 0 || !active_[c]) continue;
        auto& lane = byLane[size_t(car->at.lane)];
        if (lane.empty()) lanesHeld_.push_back(size_t(car->at.lane));
        lane.push_back(car);
    }
    std::sort(lanesHeld_.begin(), lanesHeld_.end());
    for (size_t l : lanesHeld_) {
        auto& lane = byLane[l];
        std::sort(lane.begin(), lane.end(), [](TrafficCar* a, TrafficCar* b) { return a->at.distance < b->at.distance; });
    }

    const bool hasPlayer = player && player->activeInHierarchy();
    const Vec2 pp = hasPlayer ? toPlane(player->position()) : Vec2{0.f};
    const Vec2 pf = hasPlayer ? glm::normalize(Vec2{player->forward().x, player->forward().z} + Vec2{1e-6f, 0.f}) : Vec2{0.f, 1.f};
    const Vec2 pr{pf.y, -pf.x};
    const Body* playerBody = hasPlayer ? player->get<Body>() : nullptr;
    const Vec2 pv = playerBody ? playerBody->velocity() : Vec2{0.f};
    // Swerves only change after this pass, so the count holds through it.
    swerving_ = 0;
    for (const TrafficCar* car : cars_) swerving_ += car->swerve >= 0.5f ? 1 : 0;

    for (size_t l : lanesHeld_) {
        auto& lane = byLane[l];
        for (size_t i = 0; i < lane.size(); ++i) {
            TrafficCar& car = *lane[i];
            const int laneIndex = car.at.lane;
            const float len = net.length(laneIndex);
            if (car.nextLane < 0) {
                const auto& options = net.next(laneIndex);
                car.nextLane = options.empty() ? -1 : options[size_t(random::range(0, int(options.size()) - 1))];
            }

            // Free road ahead: the next car on this lane, else the last one on the lane it turns into.
            float gap = kLookAhead;
            float closing = 0.f;  // m/s at which what is ahead comes back at the car
            if (i + 1 < lane.size()) {
                const TrafficCar& lead = *lane[i + 1];
                gap = lead.at.distance - car.at.distance - 0.5f * (lead.length + car.length);
                closing = std::max(0.f, -lead.speed);
            } else if (car.nextLane >= 0 && !byLane[size_t(car.nextLane)].empty()) {
                const TrafficCar& lead = *byLane[size_t(car.nextLane)].front();
                gap = (len - car.at.distance) + lead.at.distance - 0.5f * (lead.length + car.length);
            }
            // The player's vehicle, if it stands in this car's path.
            const LanePose pose = poseOf(car);
            const Vec2 dir = pose.direction;
            const Vec2 left{-dir.y, dir.x};
            const Vec2 at = pose.point + left * car.swerve;
            bool playerAhead = false;
            if (hasPlayer) {
                const Vec2 d = pp - at;
                const float along = glm::dot(d, dir);
                const float across = std::abs(d.x * dir.y - d.y * dir.x);
                const float reachAlong = 0.5f * playerLength * std::abs(glm::dot(pf, dir)) +
                                         0.5f * playerWidth * std::abs(glm::dot(pr, dir));
                const float reachAcross = 0.5f * playerLength * std::abs(pf.x * dir.y - pf.y * dir.x) +
                                          0.5f * playerWidth * std::abs(pr.x * dir.y - pr.y * dir.x);
                if (along > 0.f && across < reachAcross + 0.5f * car.width + 0.3f) {
                    const float toPlayer = along - reachAlong - 0.5f * car.length;
                    playerAhead = toPlayer < gap;
                    if (playerAhead) closing = std::max(0.f, -glm::dot(pv, dir));
                    gap = std::min(gap, toPlayer);
                }
            }
            // A car passing a bus crosses other lanes: cars meeting it stop for it.
            gap = std::min(gap, gapToCrossing(car, at, dir));
            // Only a car near the bus can reach it within its probe or its next
            // step: the rest of the town skips the checks below (lanes are
            // joined at junctions, so its path stays within the probe's length).
            const float busReach = 0.5f * (playerLength + playerWidth) + 0.5f * (car.length + car.width);
            const bool nearBus =
                hasPlayer && glm::length(at - pp) < kPathProbe + busReach + car.speed * dt + kJunctionSlack;
            // Its path a few metres on, round the bend into the next lane: a car
            // turning at a junction must stop for the bus there too, never shove it
            // (a kinematic car would push a 12 t bus off the road).
            if (nearBus) {
                const float inflate = 0.5f * car.width + 0.4f;
                for (float s = 1.f; s <= kPathProbe; s += 1.f) {
                    const float ahead = car.at.distance + s;
                    Vec2 q;
                    if (ahead <= len || car.nextLane < 0) {
                        q = net.pointAt(laneIndex, std::min(ahead, len));
                    } else {
                        q = net.pointAt(car.nextLane, std::min(ahead - len, net.length(car.nextLane)));
                    }
                    const Vec2 d = q + left * car.swerve - pp;
                    if (std::abs(glm::dot(d, pf)) < 0.5f * playerLength + inflate &&
                        std::abs(glm::dot(d, pr)) < 0.5f * playerWidth + inflate) {
                        playerAhead = playerAhead || s - 0.5f * car.length < gap;
                        gap = std::min(gap, s - 0.5f * car.length);
                        break;
                    }
                }
            }
            car.gap = std::min(gap, kLookAhead);

            // The speed from which the car can still stop a safe gap short of what is ahead.
            const float limit = net.lane(laneIndex).speedLimit / 3.6f;
            // Pulling out round a standing bus, it may come closer than the usual gap.
            const bool passing = car.swerveTo > 0.f;
            const float room = std::max(0.f, gap - (passing && playerAhead ? kPassGap : settings.safeGap));
            const float target = std::min(limit, std::sqrt(2.f * settings.braking * room));
            if (target > car.speed) {
                car.speed = std::min(target, car.speed + settings.acceleration * dt);
            } else {
                car.speed = std::max(target, car.speed - 2.f * settings.braking * dt);
            }
            car.blocked = room <= 0.f;
            // A standoff: the car waits for the bus while standing in front of it,
            // so the bus waits for the car (a car queued behind the bus is not one).
            const Vec2 fromBus = at - pp;
            const bool inBusPath = glm::dot(fromBus, pf) > 0.5f * playerLength && glm::length(fromBus) < 25.f;
            // (Stopped last step so as not to run into the bus counts as held too.)
            const bool held = (playerAhead && car.speed < 0.1f) || car.waitsForBus;
            car.heldByPlayer = held && inBusPath ? car.heldByPlayer + dt : 0.f;
            car.speed = std::min(car.speed, std::max(0.f, gap - 0.5f) / dt);  // never into what is ahead
            // Something coming back at it (the bus reversing, the car ahead
            // backing off the bus): back away and keep the room, as far as
            // the car behind leaves room.
            if ((closing > 0.05f && gap < kBackOffGap) || (gap < kMinGap && !(passing && playerAhead))) {
                float back = std::min(kMaxBackSpeed, closing + (kBackOffGap - gap));
                // Already touching: ease off it, never jerk away (a jolt reads as a crash).
                if (gap < kTouchGap + 0.2f) back = std::min(back, std::max(closing, 1.5f));
                float rear = 1e9f;
                if (i > 0) {
                    const TrafficCar& behind = *lane[i - 1];
                    rear = car.at.distance - behind.at.distance - 0.5f * (behind.length + car.length) - kRearRoom;
                } else if (laneBefore(net, laneIndex) < 0) {
                    rear = car.at.distance - 0.5f * car.length;
                }
                back = std::clamp(std::min(back, std::max(0.f, rear) / dt), 0.f, kMaxBackSpeed);
                car.speed = -back;
                // Nowhere to go and about to be touched: it must not pin the bus.
                const bool stuck = back < 0.1f && closing > 0.05f && playerAhead;
                car.cornered = stuck ? car.cornered + dt : 0.f;
            } else {
                car.cornered = 0.f;
            }
            // Touched by the bus (from any side, reversing included): stop and
            // give way for a while; and never drive into it, whatever the lanes say.
            car.waitsForBus = false;
            if (nearBus || (hasPlayer && car.givingWay > 0.f)) {
                const Outline bus{pp, pf, 0.5f * playerLength, 0.5f * playerWidth};
                const Outline now{at, dir, 0.5f * car.length, 0.5f * car.width};
                // Where the lanes take it next step, round a junction's turn too.
                const float ahead = std::max(0.f, car.at.distance + car.speed * dt);
                const bool turning = ahead > len && car.nextLane >= 0;
                const int nextLane = turning ? car.nextLane : laneIndex;
                const float nextAt = turning ? std::min(ahead - len, net.length(car.nextLane)) : std::min(ahead, len);
                const Vec2 nextDir = net.directionAt(nextLane, nextAt);
                const Outline next{net.pointAt(nextLane, nextAt) + Vec2{-nextDir.y, nextDir.x} * car.swerve, nextDir,
                                   now.halfLength, now.halfWidth};
                const float gapNow = gapBetween(now, bus);
                const float gapNext = gapBetween(next, bus);
                if (gapNow < kTouchGap) {
                    car.givingWay = kGiveWaySeconds;
                } else if (car.givingWay > 0.f) {
                    car.givingWay = std::max(0.f, car.givingWay - dt);
                }
                // It may still pull away from the bus (clearing the way), never close in.
                const bool closingIn = gapNext < gapNow - 1e-3f;
                car.waitsForBus = closingIn && (car.givingWay > 0.f || gapNext < kTouchGap);
                if (car.waitsForBus) {
                    // It waits for the bus: the bus may squeeze past it or back off.
                    car.speed = 0.f;
                    car.blocked = true;
                }
            }
            if (hasPlayer) overtake(car, pose.point, dir, playerAhead, glm::length(pv) < kBusStill, pp, pf, dt);
        }
    }

    for (size_t c = 0; c < cars_.size(); ++c) {
        TrafficCar& car = *cars_[c];
        if (car.at.lane < 0 || !active_[c]) continue;
        car.at.distance += car.speed * dt;
        bool lost = false;
        // Backed out of the start of its lane: into the one before it.
        while (car.at.distance < 0.f) {
            const int before = laneBefore(net, car.at.lane);
            if (before < 0) {
                car.at.distance = 0.f;
                break;
            }
            car.nextLane = car.at.lane;
            car.at.lane = before;
            car.at.distance += net.length(before);
        }
        while (car.at.distance > net.length(car.at.lane)) {
            if (car.nextLane < 0) {
                lost = true;
                break;
            }
            car.at.distance -= net.length(car.at.lane);
            car.at.lane = car.nextLane;
            const auto& options = net.next(car.at.lane);
            car.nextLane = options.empty() ? -1 : options[size_t(random::range(0, int(options.size()) - 1))];
        }
        LanePose pose = poseOf(car);
        const bool far = hasPlayer && glm::length(pose.point - pp) > settings.recycleDistance;
        // A car and the bus each waiting for the other would wait for ever: after
        // a while the car gives up its place and turns up elsewhere out of view.
        const bool standoff = car.heldByPlayer > kStandoffSeconds || car.cornered > kCorneredSeconds ||
                              (car.swerve > 0.5f && car.blocked && car.waitedBehindBus > kStandoffSeconds);
        if (standoff) car.heldByPlayer = car.cornered = 0.f;
        if (lost || far || standoff) {
            if (!place(car, true)) {
                car.at.distance = std::min(car.at.distance, net.length(car.at.lane));
                car.speed = 0.f;
            }
            pose = poseOf(car);  // placed anew
        }
        // Sideways toward the lane it passes in, or back into its own.
        const float sideways = std::clamp(car.swerveTo - car.swerve, -kSwerveRate * dt, kSwerveRate * dt);
        car.swerve += sideways;
        Body* body = car.get<Body>();
        if (!body) continue;
        const Vec2 dir = pose.direction;
        const Vec2 pos = pose.point + Vec2{-dir.y, dir.x} * car.swerve;
        // Nose turned the way it moves while it changes lanes (backing too), and
        // straight along the lane otherwise.
        const bool changing = std::abs(sideways) > 1e-5f && std::abs(car.speed) > 0.5f;
        const float turn = changing ? glm::degrees(std::atan(-sideways / dt / car.speed)) : 0.f;
        body->moveTo(pos, yawOfDirection(dir) + std::clamp(turn, -10.f, 10.f), dt);
    }
}

}  // namespace engine

namespace engine {

LanePose TrafficSpawner::poseOf(TrafficCar& car) const {
    if (car.poseOf_ != network.get() || car.poseAt_.lane != car.at.lane || car.poseAt_.distance != car.at.distance) {
        car.pose_ = network->poseAt(car.at.lane, car.at.distance);
        car.poseOf_ = network.get();
        car.poseAt_ = car.at;
    }
    return car.pose_;
}

float TrafficSpawner::gapToCrossing(const TrafficCar& car, Vec2 at, Vec2 dir) const {
    float gap = kLookAhead;
    if (car.swerve < 0.5f && swerving_ == 0) return gap;
    const Vec2 side{dir.y, -dir.x};
    for (size_t c = 0; c < cars_.size(); ++c) {
        const TrafficCar* other = cars_[c];
        // Only where a passing car is involved: lane traffic keeps its gaps by
        // lane (asked first: it is the cheap question that settles most cars).
        if (other->swerve < 0.5f && car.swerve < 0.5f) continue;
        if (other == &car || other->at.lane < 0 || !active_[c]) continue;
        const Vec2 od = network->directionAt(other->at.lane, other->at.distance);
        const Vec2 o = network->pointAt(other->at.lane, other->at.distance) + Vec2{-od.y, od.x} * other->swerve;
        const Vec2 d = o - at;
        const float along = glm::dot(d, dir);
        if (along <= 0.f || std::abs(glm::dot(d, side)) > 0.5f * (car.width + other->width) + 0.3f) continue;
        gap = std::min(gap, along - 0.5f * (car.length + other->length));
    }
    return gap;
}

// A car stuck behind a bus that stands in its lane passes it on the left,
// where a lane runs alongside a lane's width away and nothing comes for a
// good way; it steers back in once its tail is clear of the bus's nose.
void TrafficSpawner::overtake(TrafficCar& car, Vec2 home, Vec2 dir, bool busAhead, bool busStill, Vec2 busAt,
                              Vec2 busForward, float dt) {
    const LaneNetwork& net = *network;
    const Vec2 left{-dir.y, dir.x};
    const Vec2 busRight{busForward.y, -busForward.x};
    const float busAlong = 0.5f * playerLength * std::abs(glm::dot(busForward, dir)) +
                           0.5f * playerWidth * std::abs(glm::dot(busRight, dir));
    if (car.swerveTo > 0.f) {
        // Blocked while out of its lane counts toward giving up (see the standoff).
        car.waitedBehindBus = car.blocked ? car.waitedBehindBus + dt : 0.f;
        if (glm::dot(home - busAt, dir) - busAlong - 0.5f * car.length > 3.f) {
            car.swerveTo = 0.f;
            car.waitedBehindBus = 0.f;
        }
        return;
    }
    const bool waiting = busAhead && busStill && car.speed < 0.1f && car.swerve < 0.01f;
    car.waitedBehindBus = waiting ? car.waitedBehindBus + dt : 0.f;
    if (car.waitedBehindBus < kPassWait) return;
    car.waitedBehindBus = 0.f;  // if not now, it looks again after another wait
    const float busAcross = 0.5f * playerLength * std::abs(glm::dot(busForward, left)) +
                            0.5f * playerWidth * std::abs(glm::dot(busRight, left));
    const float toBus = glm::dot(busAt - home, dir);
    if (toBus <= 0.f || toBus > 25.f) return;
    // The lane alongside, running the same line.
    constexpr float kLaneWidth = 3.5f;
    const Vec2 line = home + left * kLaneWidth;
    const LanePosition beside = net.nearest(line);
    if (beside.lane < 0 || beside.lane == car.at.lane) return;
    if (glm::length(net.pointAt(beside.lane, beside.distance) - line) > 0.6f) return;
    if (std::abs(glm::dot(net.directionAt(beside.lane, beside.distance), dir)) < 0.95f) return;
    // The bus must leave that lane free, and its own lane must run on past the bus.
    if (glm::dot(busAt - home, left) + busAcross + 0.5f * car.width + 0.3f > kLaneWidth) return;
    if (net.length(car.at.lane) - car.at.distance < toBus + busAlong + 2.f * car.length + 8.f) return;
    for (size_t c = 0; c < cars_.size(); ++c) {
        const TrafficCar* other = cars_[c];
        if (other == &car || other->at.lane < 0 || !active_[c]) continue;
        const Vec2 od = net.directionAt(other->at.lane, other->at.distance);
        const Vec2 d = net.pointAt(other->at.lane, other->at.distance) + Vec2{-od.y, od.x} * other->swerve - line;
        const float along = glm::dot(d, dir);
        if (std::abs(glm::dot(d, left)) < 2.5f && along > -kPassBehind && along < kPassClear) return;
    }
    car.swerveTo = kLaneWidth;
}

}  // namespace engine
