#pragma once
// Turns SDL game-controller events into actions (window platform only); keys
// go through routeKey (input_routing.h) like the console's.
union SDL_Event;

namespace engine {

class Input;

/// Updates `input` from one controller event (buttons as the action table
/// maps them); opens and closes controllers as they plug in.
void feedSdlInput(Input& input, const SDL_Event& event);
/// Closes every open controller.
void closeControllers();

}  // namespace engine
