#pragma once
// The one progress record of the run, created before the first scene and
// shared by reference (the director's, the keeper's and the screens' Gdata).
#include "game/core/game_data.h"

namespace game {

GameData& sharedGameData();
/// Back to a fresh record (tests, and a new run in the same process).
void resetSharedGameData();

}  // namespace game
