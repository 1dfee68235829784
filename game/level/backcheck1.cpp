#include "game/level/backcheck1.h"

namespace game {

// Placeholder body until level play lands.
void Backcheck1::awake() { instance.claim(*this); }

}  // namespace game
