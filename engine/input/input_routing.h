#pragma once
// The one path every key and pointer event takes, whether it comes from the
// window or from the script console: keys become actions through the key
// bindings (driving) and the menu keys, pointer events go to the UI, and at
// the end of a poll the menu actions move and press the UI highlight (which
// the UI keeps inside an open panel in a level). Both platforms poll through
// here, so a headless run sees exactly what a window would.
//
// A poll:  beginInputPoll(); routeKey(...) per device event;
//          routeInjected(world, windowSize); endInputPoll(world);
#include <functional>

#include "engine/core/math.h"
#include "engine/input/key_bindings.h"

namespace engine {

class World;

/// The picture injected clicks are measured on: a 1280x720 screenshot, origin top left.
inline constexpr Vec2 kClickPictureSize{1280.f, 720.f};

/// A key from outside the devices (the console); taken at the next poll.
void injectKey(Key key, bool down);
/// A click (press and release) at a pixel of a 1280x720 screenshot; taken at the next poll.
void injectClick(Vec2 picturePixel);

/// Start of a poll: clears the last poll's pressed and released edges.
void beginInputPoll();
/// A key went down or up. Repeats only feed the UI's editing keys (Backspace).
void routeKey(World& world, Key key, bool down, bool repeat = false);
/// Hands on the injected events as if the window had sent them; `windowSize`
/// in the pointer's pixels (the headless "window" is 1280x720).
void routeInjected(World& world, Vec2 windowSize);
/// End of a poll: the menu actions pressed during it move and press the UI highlight.
void endInputPoll(World& world);

/// Choosing a key (the options panel): the next key pressed goes to the
/// catcher instead of becoming an action; then the catcher is cleared.
void catchNextKey(std::function<void(Key)> catcher);
bool catchingKey();

/// Lets go of every key (a lost window focus, a test's fresh start).
void releaseAllKeys();

}  // namespace engine
