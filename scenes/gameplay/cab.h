#pragma once
// The driver's cab seen from the seat (models/cab.glb): dashboard, steering
// wheel, speedometer and windscreen pillars, placed at the chase camera's cab
// eye on the bus and shown only in the cab view.
namespace engine {
class ChaseCamera;
class Object;
class VehicleController;
class World;
}  // namespace engine

namespace scenes {

/// Builds the cab under `bus` for `camera`'s cab view, its wheel and needle
/// driven by `vehicle`; returns the cab's root (hidden until the view is the cab).
engine::Object& addCab(engine::World& world, engine::Object& bus, engine::ChaseCamera& camera,
                       engine::VehicleController& vehicle);

}  // namespace scenes
