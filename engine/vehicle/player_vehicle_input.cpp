#include "engine/vehicle/player_vehicle_input.h"
namespace engine {
void PlayerVehicleInput::fixedUpdate() {}
void PlayerVehicleInput::readKeyboard(VehicleControl&) {}
}  // namespace engine
