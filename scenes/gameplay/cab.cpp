#include "scenes/gameplay/cab.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/cab_gauges.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/gameplay/props.h"

namespace scenes {

engine::Object& addCab(engine::World& world, engine::Object& bus, engine::ChaseCamera& camera,
                       engine::VehicleController& vehicle) {
    // The model's origin is the driver's eye. Seen from there a cab at half
    // size looks the same, and reaches only half as far past the bus's nose
    // (the eye is just ahead of the windscreen).
    engine::Object& cab = props::model(world, &bus, "cab", "Cab");
    cab.setLocalPosition(camera.cabEye);
    cab.setLocalScale(0.5f);
    // Out of the mini map, which looks down on the bus from above.
    props::detail(cab);
    auto& gauges = cab.add<engine::CabGauges>();
    gauges.vehicle = vehicle;
    // Less than a real bus's turns, so the grip's mark stays in sight over
    // the controls at the view's foot through most of a turn.
    gauges.wheelLock = 150.f;
    gauges.wheel = cab.findChild("SteeringColumn/SteeringWheel");
    gauges.needle = cab.findChild("Speedometer/SpeedNeedle");
    cab.setActive(false);
    camera.cabModel = cab;
    return cab;
}

}  // namespace scenes
