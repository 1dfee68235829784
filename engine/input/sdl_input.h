#pragma once
// Turns SDL game-controller events into actions (window platform only); keys
// go through routeKey (input_routing.h) like the console's.
union SDL_Event;

namespace engine {

/// Updates engine::input() from one controller event; opens and closes controllers as they plug in.
void feedSdlInput(const SDL_Event& event);
/// Closes every open controller.
void closeControllers();

}  // namespace engine
