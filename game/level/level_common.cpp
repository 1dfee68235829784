/*
 * Gives the level controllers null-tolerant ways to find the bus and show a notice. Both say
 * overloads write the label first and then go through popUp, so the text still changes when no
 * LevelOutcomes listener exists.
 */
#include "game/level/level_common.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/level_outcomes.h"

namespace game {

engine::Object* findPlayer(engine::World& world) { return world.findWithTag(kPlayerTag); }

engine::VehicleController* vehicleOf(engine::Object* bus) {
    return bus ? bus->get<engine::VehicleController>() : nullptr;
}

void popUp(engine::Text* label) {
    if (label && LevelOutcomes::instance) LevelOutcomes::instance->noticeShown(*label);
}

void say(engine::Text* label, const char* message) {
    if (!label) return;
    label->text = message;
    popUp(label);
}

void say(engine::Text* label, engine::lang::Message message) {
    if (!label) return;
    label->set(std::move(message));
    popUp(label);
}

}  // namespace game
