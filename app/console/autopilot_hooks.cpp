// The console's autopilot commands: `drive to TARGET`, `drive route` and
// `teleport TARGET` on the bus in play, with targets read from the level's
// layout and the level's own state (the stop shown now, the help label).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/console/game_registrations.h"
#include "engine/core/reflect_hooks.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/lane_route.h"
#include "game/autopilot/trip.h"
#include "game/core/game_manager.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/level_common.h"
#include "game/level/patrol_bar.h"
#include "game/level_ui/ui_manager.h"
#include "scenes/gameplay/level_layout.h"

namespace console {
namespace {
using engine::Vec2;
using game::Trip;
using scenes::Site;

// Fuel: the gauge counts one unit per frame of running engine (60 a
// second), and a bus in town averages about 7 m/s with its stops and
// junctions. A route calls at a station while what is left covers the next
// leg and the way from there to a station with this much to spare.
constexpr float kFuelPerMetre = 60.f / 7.f;
constexpr float kEmptyTank = 10000.f;
constexpr float kFuelReserve = 1000.f;
constexpr float kSameSpot = 1.5f;

engine::World* world() { return engine::World::currentOrNull(); }

engine::Object* bus() {
    engine::World* w = world();
    return w ? game::findPlayer(*w) : nullptr;
}

int mode() { return game::GameManager::instance && game::GameManager::instance->GameMode == 1 ? 1 : 0; }
int level() {
    const int l = game::GameManager::instance ? game::GameManager::instance->CityLevels : 0;
    return std::clamp(l, 0, scenes::kLevelsPerMode - 1);
}
const scenes::MapLayout& map() { return scenes::currentLevelLayout().map(mode()); }

std::string help() {
    auto* ui = game::UIManager::instance.get();
    return ui && ui->Help ? ui->Help->text : std::string();
}
bool boarded() { return help() == game::kParkAtTerminal; }
bool panelOpen(const engine::Ref<engine::Object> game::UIManager::*panel) {
    auto* ui = game::UIManager::instance.get();
    return ui && (ui->*panel) && (ui->*panel)->activeInHierarchy();
}
bool won() { return panelOpen(&game::UIManager::WinPanel); }
bool lost() { return panelOpen(&game::UIManager::LosePanel); }

// The volume shown for a city stop of the plan, when it is shown now.
engine::Object* shownStop(const Site& stop) {
    for (engine::Object* o : world()->findAllWithTag(stop.tag)) {
        if (o->activeInHierarchy() && glm::distance(engine::toPlane(o->position()), stop.center) < kSameSpot) return o;
    }
    return nullptr;
}

// The next stop of the objectives: the Highway stop's bay until boarding is
// over; in the City, the stop shown now.
std::optional<Site> nextStop(std::string& why) {
    const scenes::LevelPlan& plan = map().levels[static_cast<size_t>(level())];
    if (mode() == 0) {
        if (boarded()) {
            why = "the passengers have boarded: the terminal is next";
            return std::nullopt;
        }
        return plan.boardingBay;
    }
    for (const Site& stop : plan.stops) {
        if (shownStop(stop)) return stop;
    }
    why = boarded() ? "every stop is done: the terminal is next" : "no stop is shown";
    return std::nullopt;
}

const Site* nearest(const std::vector<Site>& sites, Vec2 from, float minDistance = 0.f) {
    const Site* best = nullptr;
    for (const Site& s : sites) {
        const float d = glm::distance(s.center, from);
        if (d < minDistance) continue;
        if (!best || d < glm::distance(best->center, from)) best = &s;
    }
    return best;
}

// The checkpoint ahead of the bus (the nearest one when none is ahead).
const Site* nextCheckpoint(const engine::Object& b) {
    const Vec2 at = engine::toPlane(b.position());
    const float yaw = glm::radians(engine::yawOf(b.rotation()));
    const Vec2 fwd{std::sin(yaw), std::cos(yaw)};
    const Site* best = nullptr;
    for (const Site& s : map().checkpoints) {
        const Vec2 r = s.center - at;
        if (glm::dot(r, fwd) < 8.f) continue;
        if (!best || glm::length(r) < glm::distance(best->center, at)) best = &s;
    }
    return best ? best : nearest(map().checkpoints, at);
}

std::optional<Site> target(const std::string& name, std::string& why) {
    engine::Object* b = bus();
    if (name == "stop") return nextStop(why);
    if (name == "terminal") return map().terminal;
    if (name == "station") {
        if (const Site* s = nearest(map().stations, engine::toPlane(b->position()))) return *s;
        why = "this map has no fuel station";
    } else if (name == "checkpoint") {
        if (const Site* s = nextCheckpoint(*b)) return *s;
        why = "this map has no checkpoint";
    }
    return std::nullopt;
}

game::Autopilot::Goal goalAt(const Site& s) {
    game::Autopilot::Goal g;
    g.position = s.center;
    g.heading = s.heading;
    return g;
}

// What ends a leg at this site: the stop consumed, the boarding over, the win.
std::function<bool()> doneAt(const std::string& name, const Site& s, float& patience) {
    if (name == "stop" && mode() == 0) {
        patience = 40.f;  // the boarding cut-scene takes 16 s
        return [] { return boarded(); };
    }
    if (name == "stop") {
        patience = 5.f;
        return [s] { return shownStop(s) == nullptr; };
    }
    if (name == "terminal") {
        patience = 10.f;  // the win panel opens 3 s after parking
        return [] { return won() || !boarded(); };
    }
    return {};
}

float fuelUsed() {
    const engine::Slider* fuel = game::PatrolBar::instance ? game::PatrolBar::instance->PatrolSlider.get() : nullptr;
    return fuel ? fuel->value() : 0.f;
}

bool ready(std::string& reply) {
    if (!world() || !game::UIManager::instance) {
        reply = "no level in play";
        return false;
    }
    if (!bus()) {
        reply = "no bus tagged Player";
        return false;
    }
    return true;
}

Trip& tripOf(engine::Object& b) {
    if (auto* t = b.get<Trip>()) return *t;
    Trip& t = b.add<Trip>();
    return t;
}

void prepare(engine::Object& b, bool keys = false) {
    game::Autopilot& pilot = tripOf(b).autopilot();
    pilot.network = map().lanes;
    pilot.useKeys(keys);
    // A careful driver starts the engine first (by keys, with the engine key).
    if (keys) return;
    if (auto* v = game::vehicleOf(&b); v && !v->engineRunning()) v->startEngine();
}

Trip::Leg legTo(const std::string& name, const Site& s) {
    Trip::Leg leg;
    leg.name = name;
    leg.goal = goalAt(s);
    leg.done = doneAt(name, s, leg.patience);
    return leg;
}

// On a route, a station only has to be driven into: the tank is filled on entry.
Trip::Leg refuelLeg(const Site& s) {
    Trip::Leg leg = legTo("station", s);
    const float before = fuelUsed();
    leg.reached = [before] { return fuelUsed() < before - 1.f; };
    return leg;
}

bool driveTo(const std::string& name, std::string& reply) {
    if (!ready(reply)) return false;
    std::optional<Site> site = target(name, reply);
    if (!site) return false;
    engine::Object& b = *bus();
    prepare(b);
    Trip& trip = tripOf(b);
    auto pending = std::make_shared<std::optional<Trip::Leg>>(legTo(name, *site));
    trip.planner = [pending]() {
        if (!*pending) return Trip::Next::finished();
        Trip::Leg leg = std::move(**pending);
        pending->reset();
        return Trip::Next::drive(std::move(leg));
    };
    trip.begin();
    return true;
}

// Metres of road from a pose to a site's bay (its run-in straight included).
float driveLength(Vec2 from, Vec2 heading, const Site& to) {
    const engine::LaneNetwork* net = map().lanes.get();
    const Vec2 runIn = to.center - to.along() * 18.f;
    float metres = 18.f;
    if (!net) return metres + glm::distance(from, runIn);
    const std::vector<Vec2> path = game::laneRoute(*net, from + heading * 6.f, runIn, &heading);
    Vec2 at = from;
    for (const Vec2& p : path) {
        metres += glm::distance(at, p);
        at = p;
    }
    return metres + glm::distance(at, runIn);
}

// The station that costs the least detour on the way to `next`, with the
// metres from the bus to it.
const Site* bestStation(Vec2 from, Vec2 heading, const Site& next, float& toStation) {
    const Site* best = nullptr;
    float bestCost = 0.f;
    for (const Site& st : map().stations) {
        const float there = driveLength(from, heading, st);
        const float cost = there + driveLength(st.center, st.along(), next);
        if (!best || cost < bestCost) {
            best = &st;
            bestCost = cost;
            toStation = there;
        }
    }
    return best;
}

// Would the tank still reach a station after driving to `next`?
bool refuelFirst(const engine::Object& b, const Site& next, bool last) {
    const engine::Slider* fuel = game::PatrolBar::instance ? game::PatrolBar::instance->PatrolSlider.get() : nullptr;
    if (!fuel || map().stations.empty()) return false;
    const Vec2 at = engine::toPlane(b.position());
    const float yaw = glm::radians(engine::yawOf(b.rotation()));
    const Vec2 fwd{std::sin(yaw), std::cos(yaw)};
    // After the last leg the level is over: no way on to a station is needed.
    float after = last ? 0.f : 1e30f;
    for (const Site& st : map().stations) {
        if (!last) after = std::min(after, driveLength(next.center, next.along(), st));
    }
    const float need = (driveLength(at, fwd, next) + after) * kFuelPerMetre;
    return fuel->value() + need + kFuelReserve > kEmptyTank;
}

// The whole level: each stop as it is shown, a station when the tank would
// not last, then the terminal until the win panel opens.
Trip::Next planRoute(bool& refuelled) {
    if (won()) return Trip::Next::finished();
    if (lost()) return Trip::Next::failed("the level was lost");
    engine::Object* b = bus();
    if (!b) return Trip::Next::failed("no bus tagged Player");
    std::string why;
    std::optional<Trip::Leg> leg;
    std::optional<Site> next = nextStop(why);
    if (next) {
        leg = legTo("stop", *next);
    } else if (boarded()) {
        next = map().terminal;
        leg = legTo("terminal", *next);
    } else {
        return Trip::Next::failed(why);
    }
    if (!refuelled && refuelFirst(*b, *next, leg->name == "terminal")) {
        const Vec2 at = engine::toPlane(b->position());
        const float yaw = glm::radians(engine::yawOf(b->rotation()));
        float metres = 0.f;
        if (const Site* st = bestStation(at, {std::sin(yaw), std::cos(yaw)}, *next, metres)) {
            refuelled = true;
            return Trip::Next::drive(refuelLeg(*st));
        }
    }
    refuelled = false;
    return Trip::Next::drive(std::move(*leg));
}

// Ran dry after all (a long jam): pay for the SOS panel's refuel and start
// the engine again, as a player would. With too little cash for it the
// panel locks its refuel, and the trip is over.
std::string sosRefuel() {
    auto* ui = game::UIManager::instance.get();
    if (!ui || !panelOpen(&game::UIManager::SoSPanel) || !ui->SOSRefuel) return {};
    // Once per dry tank: the panel stays up through its closing animation.
    if (fuelUsed() < kEmptyTank) return {};
    if (!ui->SOSRefuel->interactable) return "out of fuel and cash";
    ui->Refuel();
    // By keys the driver's own engine key starts it again.
    const game::Trip* trip = bus() ? bus()->get<game::Trip>() : nullptr;
    if (trip && trip->autopilotOrNull() && trip->autopilotOrNull()->usingKeys()) return {};
    if (auto* v = game::vehicleOf(bus()); v && !v->engineRunning()) v->startEngine();
    return {};
}

bool driveRouteWith(bool keys, std::string& reply) {
    if (!ready(reply)) return false;
    engine::Object& b = *bus();
    prepare(b, keys);
    Trip& trip = tripOf(b);
    auto refuelled = std::make_shared<bool>(false);
    trip.planner = [refuelled] { return planRoute(*refuelled); };
    trip.watch = sosRefuel;
    trip.begin();
    return true;
}

bool driveRoute(std::string& reply) { return driveRouteWith(false, reply); }
bool driveRouteKeys(std::string& reply) { return driveRouteWith(true, reply); }

bool teleport(const std::string& name, std::string& reply) {
    if (!ready(reply)) return false;
    std::optional<Site> site = target(name, reply);
    if (!site) return false;
    engine::Object& b = *bus();
    if (auto* t = b.get<Trip>()) t->cancel();
    b.setPosition(site->position(b.position().y));
    b.setEulerAngles({0.f, site->heading, 0.f});
    if (auto* body = b.get<engine::Body>()) {
        body->setVelocity({0.f, 0.f});
        body->setAngularVelocity(0.f);
    }
    // Held at rest there, as the autopilot would leave it.
    prepare(b);
    tripOf(b).autopilot().hold();
    return true;
}

std::string state() {
    engine::Object* b = bus();
    const Trip* t = b ? b->get<Trip>() : nullptr;
    return t ? t->describe() : "idle";
}

std::string firstStop() {
    engine::Object* b = bus();
    const Trip* t = b ? b->get<Trip>() : nullptr;
    if (!t || t->firstStopSeconds() < 0.f) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(t->firstStopSeconds()));
    return text;
}
}  // namespace

void installAutopilotHooks() {
    auto& a = engine::console::hooks().autopilot;
    if (!a.driveTo) a.driveTo = driveTo;
    if (!a.driveRoute) a.driveRoute = driveRoute;
    if (!a.teleport) a.teleport = teleport;
    if (!a.driveRouteKeys) a.driveRouteKeys = driveRouteKeys;
    if (!a.state) a.state = state;
    if (!a.firstStop) a.firstStop = firstStop;
}

}  // namespace console
