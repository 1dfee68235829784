/*
 * Adds up the path the player's bus travels, frame by frame, and passes on the happiness gauge's
 * value, or 0 without a gauge.
 */
#include "game/level/bus_stats_handler.h"

#include "engine/core/world.h"
#include "game/level/level_common.h"

namespace game {

void BusStatsHandler::awake() { instance.claim(*this); }

float BusStatsHandler::HappinessCalculator() const { return Happiness ? Happiness->value() : 0.f; }

void BusStatsHandler::start() {
    Player = findPlayer(world());
    // Takes the starting point as the baseline; otherwise the first update would count the
    // distance from the origin.
    if (Player) lastPosition = Player->position();
}

void BusStatsHandler::update() {
    engine::Object* bus = Player.get();
    if (!bus) return;
    const engine::Vec3 now = bus->position();
    distanceTravelled += glm::length(now - lastPosition);
    lastPosition = now;
}

}  // namespace game
