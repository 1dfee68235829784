#include "engine/vehicle/vehicle_cameras.h"
#include "engine/core/world.h"
namespace engine {
void ChaseCamera::snap() {}
void ChaseCamera::lateUpdate() {}
void MirrorCamera::lateUpdate() {}
void TopDownCamera::lateUpdate() {}
VehicleCameras addVehicleCameras(World&, Object&) { return {}; }
}  // namespace engine
