/*
 * Shows the vehicle's speed, gear and steering, falling back to 0 km/h, "N" and a centred marker
 * while there is no vehicle.
 */
#include "game/level_ui/speed_readout.h"

#include <algorithm>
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
    if (gear) gear->text = vehicle ? vehicle->gearLetter() : "N";
    if (engine::Object* marker = wheelMarker.get()) {
        // The rest position is taken once, before the marker is first moved. Offsets are measured
        // from it, so they don't add up: steer 0.5 with a travel of 56 puts the marker 28 to the
        // right.
        if (!restKnown_) {
            wheelRest_ = marker->localPosition();
            restKnown_ = true;
        }
        const float steer = vehicle ? std::clamp(vehicle->control.steer, -1.f, 1.f) : 0.f;
        marker->setLocalPosition(wheelRest_ + engine::Vec3{steer * wheelTravel, 0.f, 0.f});
    }
}

}  // namespace game
