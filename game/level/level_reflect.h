#pragma once
// The level controllers as the script console names them.

namespace game {

/// Registers the level classes, their fields and operations (once per process).
void registerLevelReflection();

}  // namespace game
