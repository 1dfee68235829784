#pragma once
// Everything the script console can name: the game's classes in the
// reflection registry, and the hooks it drives the bus and the ads through.
//
// To make a class scriptable, register it in your subsystem, e.g.
//
//   // game/level_ui/ui_manager_reflect.cpp
//   void game::registerLevelUiReflection() {
//       engine::reflect::registerClass<UIManager>("UIManager")
//           .field("Help", &UIManager::Help)
//           .op("Win", &UIManager::Win);
//   }
//
// and add one call to registerGameReflection() in game_registrations.cpp
// (the ads register theirs in ad_registrations.cpp).

namespace console {

class Console;

/// Registers the game's classes (once per process).
void registerGameReflection();

/// Fills the hooks nobody has filled with the engine-level defaults: the
/// bus in play is the first VehicleController driven by a
/// PlayerVehicleInput (else the first one); the stand-in ad networks when
/// the script uses `ads`.
void installDefaultHooks(const Console& script);

/// Fills the autopilot hooks (`drive to`, `drive route`, `teleport`, the
/// name `autopilot`) for the level in play (autopilot_hooks.cpp).
void installAutopilotHooks();

}  // namespace console
