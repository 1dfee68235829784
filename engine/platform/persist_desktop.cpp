#include "engine/platform/persist.h"

namespace engine::platform {

void filesWritten() {}

}  // namespace engine::platform
