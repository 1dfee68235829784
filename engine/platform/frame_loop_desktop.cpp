/*
 * Blocks in a plain loop; the third argument changes nothing here.
 */
#include "engine/platform/frame_loop.h"

namespace engine::platform {

int runFrames(std::function<bool()> frame, std::function<int()> finish, bool) {
    while (frame()) {
    }
    return finish();
}

}  // namespace engine::platform
