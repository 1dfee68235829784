#pragma once
// Memory the program has freed goes back to the system now instead of
// staying in the process for later use. Worth its few milliseconds after a
// burst of short-lived allocations (a scene built, models parsed, shaders
// compiled); a no-op where the C library keeps no such store.

namespace engine {

void giveBackFreedMemory();

}  // namespace engine
