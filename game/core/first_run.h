#pragma once
// The first-run defaults, written the first time the main menu opens.
#include "game/core/game_data.h"

namespace game {

/// The defaults of the key catalogue: the four buses' speeds (45, 52, 60, 75)
/// and brakes (500 each), "AvgHappiness" 100, "BusesOwn0" 1.
void setVariables();

/// True while "SavedFirstRun" reads 0.
bool isFirstRun();

/// The whole first-run step after the name panel opens: 200 more Cash,
/// BusesUnlocked 1, then the defaults of setVariables(), the record and
/// "SavedFirstRun" 1 written in one transaction, so the starting cash is
/// durable together with the flag (and a failed save is retried with the
/// next one).
void runFirstRun(GameData& data);

}  // namespace game
