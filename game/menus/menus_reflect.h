#pragma once
// The menus' classes for the script console: the main menu (its panels,
// cash operations and garage mode) and the level selection.

namespace game {

void registerMenusReflection();

}  // namespace game
