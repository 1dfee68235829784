#pragma once
// Everything the script console can name: the game's classes in the
// reflection registry, and the hooks it drives the bus and the ads through.
//
// To make a class scriptable, register it in the function for its subsystem
// in game_registrations.cpp (the ads in ad_registrations.cpp), e.g.
//
//   void registerLevelUi() {
//       engine::reflect::registerClass<UIManager>("UIManager")
//           .field("Help", &UIManager::Help)
//           .op("Win", &UIManager::Win);
//   }
//
// A new subsystem adds its function and one call to registerGameReflection().
// How a kind of component reads and writes as text is registered with the
// component (engine/ui/console_handles.cpp for the widgets).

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
