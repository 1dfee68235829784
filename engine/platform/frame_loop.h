#pragma once
// Who drives the frames. The desktop loops until the run is over; the
// browser may not block its page, so it calls one frame per animation frame
// (or back to back for runs without a window) and ends the page's program
// with the exit code.
#include <functional>

namespace engine::platform {

/// Calls `frame` until it returns false, then `finish`, whose value is the
/// exit code: returned on the desktop, handed to exit() in the browser
/// (where this never returns). `fast`: no waiting for the display.
int runFrames(std::function<bool()> frame, std::function<int()> finish, bool fast);

}  // namespace engine::platform
