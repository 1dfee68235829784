/*
 * Drives the city levels from a table: each row names a level, the tag of a stop, the stop to
 * reveal next and the message to show. While the bus is inside a trigger, stayInside checks its
 * speed and, once it is slow enough, LevelProceeding looks up the row, switches the stop off and
 * reveals the next one. Progress is therefore held in which stop objects are active, not in a
 * counter.
 */
#include "game/level/city_level1.h"

#include <array>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/core/game_manager.h"
#include "game/level/level_common.h"
#include "game/level/level_outcomes.h"
#include "game/level/patrol_full.h"

using engine::lang::N_;

namespace game {
namespace {

using C = CityLevel1;
// Backcheck compares the help label with its own constant of the same wording, so the two texts
// must be changed together.
constexpr const char* kToTerminal = N_("Park Correctly To The Terminal");

// Levels count from 0 while the member names count from 1, so level 2 uses the Level3 stops. A
// null next marks a level's last stop. The size must equal the number of rows: extra rows do not
// compile, and missing ones would leave zeroed entries.
const std::array<RouteStep, 22> kRoutes{{
    {0, "BusStop", &C::Level1Drop, N_("Drop The Passengers To Next Bus Stop")},
    {0, "LastStop", nullptr, kToTerminal},
    {1, "BusStop", &C::Level2Drop1, N_("Drop The Passengers To Bus Stop")},
    {1, "LastStop", &C::Level2Drop2, N_("Drop The Passengers To Next Bus Stop")},
    {1, "LastStop1", nullptr, kToTerminal},
    {2, "BusStop", &C::Level3Drop1, N_("Drop The Passengers To Bus Stop")},
    {2, "LastStop", &C::Level3PickUp2, N_("Pick The Passengers From Bus Stop")},
    {2, "BusStop1", &C::Level3Drop2, N_("Drop The Passengers To Bus Stop")},
    {2, "LastStop1", nullptr, kToTerminal},
    {3, "BusStop", &C::Level4Drop1, N_("Drop The Passengers To Bus Stop")},
    {3, "LastStop", &C::Level4Drop2, N_("Drop The Passengers To Bus Stop")},
    {3, "LastStop1", &C::Level4Drop3, N_("Drop The Passengers To Bus Stop")},
    {3, "LastStop2", nullptr, kToTerminal},
    {4, "BusStop", &C::Level5PickUp2, N_("Pick More Passengers From Bus Stop")},
    {4, "BusStop1", &C::Level5PickUp3, N_("Pick More Passengers From Next Bus Stop")},
    {4, "BusStop2", &C::Level5PickUp4, N_("Pick More Passengers From Next Bus Stop")},
    {4, "BusStop3", &C::Level5Drop1, N_("Drop Passengers To Bus Stop")},
    {4, "LastStop", &C::Level5Drop2, N_("Drop Passengers To Next Bus Stop")},
    {4, "LastStop1", &C::Level5Drop3, N_("Drop Passengers To Next Bus Stop")},
    {4, "LastStop2", &C::Level5Drop4, N_("Drop Passengers To Next Bus Stop")},
    {4, "LastStop3", &C::Level5Drop5, N_("Drop Passengers To Next Bus Stop")},
    {4, "LastStop4", nullptr, kToTerminal},
}};

}  // namespace

std::span<const RouteStep> routeTable() { return kRoutes; }

const RouteStep* findRouteStep(int level, std::string_view tag) {
    for (const RouteStep& step : kRoutes) {
        // Both parts are needed because levels share tags: "BusStop" occurs in all five. A trigger
        // that is no stop of this level finds no row and yields null.
        if (step.level == level && step.tag == tag) return &step;
    }
    return nullptr;
}

void CityLevel1::start() { say(Help.get(), N_("Pick Up The Passengers From Bus Stop")); }

void CityLevel1::LevelProceeding(engine::Collider& other) {
    const int level = GameManager::instance ? GameManager::instance->CityLevels : 0;
    const RouteStep* step = findRouteStep(level, other.tag());
    // Several of the bus's colliders may report the same stop in one step.
    if (!step || !other.object().activeInHierarchy()) return;
    // Must follow the active check above: it is what makes a second report of the same stop return
    // early instead of revealing and announcing again.
    other.object().setActive(false);
    // A consumed stop's indicator would otherwise stay frozen on screen.
    if (auto* indicator = other.object().getInChildren<TargetIndicator>(true)) indicator->retire();
    if (step->next) {
        // The row stores a pointer to a member, applied here to this level object. A stop that is
        // not wired reveals nothing, but the message still follows.
        if (engine::Object* next = (this->*(step->next)).get()) next->setActive(true);
    }
    say(Help.get(), step->message);
    // The player hears and sees that the stop counted.
    if (LevelOutcomes::instance) LevelOutcomes::instance->stopTaken(level, step->tag);
}

namespace {
void showStationMarker(engine::Collider& station, bool shown) {
    const PatrolFull* pump = station.object().get<PatrolFull>();
    if (pump && pump->Marker) pump->Marker->setActive(shown);
}
}  // namespace

// A station's marker is hidden at any speed, whereas a stop counts only at or below kStopSpeedKmh.
// "Patrol" has no row in the table, so LevelProceeding ignores stations.
void CityLevel1::stayInside(engine::Collider& other, float speedKmh) {
    if (other.tag() == "Patrol") showStationMarker(other, false);
    if (speedKmh <= kStopSpeedKmh) LevelProceeding(other);
}

void CityLevel1::onTriggerStay(engine::Collider& other) {
    const engine::VehicleController* vehicle = get<engine::VehicleController>();
    // Without a vehicle controller the speed is taken as 0, so the bus counts as standing and a
    // stop is consumed on contact.
    stayInside(other, vehicle ? vehicle->speed() : 0.f);
}

void CityLevel1::onTriggerExit(engine::Collider& other) {
    if (other.tag() == "Patrol") showStationMarker(other, true);
}

}  // namespace game
