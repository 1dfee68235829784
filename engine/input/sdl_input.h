#pragma once
// Turns SDL game-controller events into actions (window platform only); keys
// go through routeKey (input_routing.h) like the console's.
union SDL_Event;

namespace engine {

class InputRouter;

/// Feeds one controller event to the world's input (buttons as the player's
/// bindings map them, the sticks and triggers as axes); opens and closes
/// controllers as they plug in.
void feedSdlInput(InputRouter& input, const SDL_Event& event);
/// Closes every open controller.
void closeControllers();

}  // namespace engine
