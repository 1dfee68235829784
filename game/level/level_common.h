#pragma once
// Small helpers the level controllers share: the bus in play and the pop-up.
#include "engine/core/object.h"
#include "engine/lang/lang.h"

namespace engine {
class Text;
class VehicleController;
class World;
}  // namespace engine

namespace game {

inline constexpr const char* kPlayerTag = "Player";

/// The active object tagged "Player", or nullptr.
engine::Object* findPlayer(engine::World& world);
/// The vehicle controller of a bus, or nullptr.
engine::VehicleController* vehicleOf(engine::Object* bus);
/// Pops a label up through the level's screen (nothing when there is none).
void popUp(engine::Text* label);
/// Sets a label's text and pops it up.
void say(engine::Text* label, const char* message);
/// The same with a sentence that has figures in it.
void say(engine::Text* label, engine::lang::Message message);

}  // namespace game
