#pragma once
// The panels of a level in the menus' style: pause, SOS, and the win and
// lose results. Each is a canvas of its own above the HUD: a dimmed backdrop
// that takes the clicks meant for the HUD, and an opaque frame (its first
// child, scale 0 until opened) with a header band that names the outcome.
#include "scenes/gameplay/hud.h"

namespace scenes {

/// Builds the four panels, wires them into `ui` and fills the buttons of `hud`.
void buildLevelPanels(engine::World& world, game::UIManager& ui, Hud::Buttons& buttons);

}  // namespace scenes
