#include "game/level_ui/speed_readout.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {

void SpeedReadout::update() {
    if (!vehicle) {
        if (engine::Object* bus = world().findWithTag("Player")) vehicle = bus->get<engine::VehicleController>();
    }
    if (!label) return;
    const float kmh = vehicle ? vehicle->speed() : 0.f;
    label->text = std::to_string(std::lround(kmh)) + " km/h";
}

}  // namespace game
