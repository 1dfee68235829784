/*
 * Ends the level when the bus's back enters the terminal zone, provided the help label already
 * carries the terminal message. The label's text is the state being tested, so its wording must
 * stay identical to what the stop code puts there.
 */
#include "game/level/backcheck.h"

#include "engine/physics/collider.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/level_common.h"
#include "game/level/level_outcomes.h"

namespace game {

void Backcheck::onTriggerEnter(engine::Collider& other) {
    if (other.layer() != "Back" || !Help) return;
    if (Help->text == kParkAtTerminal) {
        startRoutine(Park());
    } else {
        say(Help.get(), engine::lang::N_("Complete All Objectives"));
    }
}

engine::Routine Backcheck::Park() {
    co_await engine::Seconds{3.f};
    BusStatsHandler* stats = BusStatsHandler::instance.get();
    const float happiness = stats ? stats->HappinessCalculator() : 0.f;
    const float distance = stats ? stats->distanceTravelled : 0.f;
    if (LevelOutcomes::instance) LevelOutcomes::instance->parked(happiness, distance);
    // Stops waits begun by further entries during the three seconds, so the result is not reported
    // again by them.
    stopAllRoutines();
}

}  // namespace game
