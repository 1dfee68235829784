#include "game/level/bus_stats_handler.h"

namespace game {

// Placeholder bodies until level play lands.
void BusStatsHandler::awake() { instance.claim(*this); }
float BusStatsHandler::HappinessCalculator() const { return Happiness ? Happiness->value() : 0.f; }

}  // namespace game
