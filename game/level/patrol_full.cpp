#include "game/level/patrol_full.h"

namespace game {

// Placeholder bodies until level play lands.
void PatrolFull::awake() { instance.claim(*this); }
void PatrolFull::Full(int) {}
int PatrolFull::PatrolCheck() const { return 0; }
void PatrolFull::Interactablesfalse() {}

}  // namespace game
