#pragma once
// The progress record as the garage and the menus reach it: the director's
// Gdata while a director runs, the run's shared record otherwise.
#include "game/core/game_data.h"

namespace game {

GameData& garageRecord();
/// Saves the whole record through the live keeper (or directly without one).
void saveProgress();
/// GameManager.BusSelected, the bus in view (a local value without a director).
int& busInView();

}  // namespace game
