#include <emscripten.h>

#include <chrono>

#include "engine/platform/frame_loop.h"

namespace engine::platform {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool fast = false;
};

Loop& loop() {
    static Loop l;
    return l;
}

void end() {
    emscripten_cancel_main_loop();
    const int code = loop().finish();
    loop() = {};
    // The main loop kept the runtime alive; this ends it with the code.
    emscripten_force_exit(code);
}

// With a display: one frame per animation frame. Without: frames back to
// back for a few milliseconds, then the page gets its turn.
void tick() {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(12);
    do {
        if (!loop().frame()) return end();
    } while (loop().fast && Clock::now() < until);
}

}  // namespace

int runFrames(std::function<bool()> frame, std::function<int()> finish, bool fast) {
    loop() = {std::move(frame), std::move(finish), fast};
    emscripten_set_main_loop(tick, 0, 0);
    if (fast) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // The runtime stays up after main returns; end() closes it.
    emscripten_exit_with_live_runtime();
    return 0;
}

}  // namespace engine::platform
