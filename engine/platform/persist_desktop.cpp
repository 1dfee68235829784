/*
 * Written files need no further step here, so both answers are fixed.
 */
#include "engine/core/persist.h"

namespace engine {

void filesWritten() {}

bool savesLast() { return true; }

}  // namespace engine
