#include "engine/platform/persist.h"

namespace engine::platform {

void filesWritten() {}

bool savesLast() { return true; }

}  // namespace engine::platform
