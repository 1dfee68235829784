#pragma once
// Turns SDL keyboard and game-controller events into actions (window platform only).
union SDL_Event;

namespace engine {

/// Updates engine::input() from one event; opens and closes controllers as they plug in.
void feedSdlInput(const SDL_Event& event);
/// Closes every open controller.
void closeControllers();

}  // namespace engine
