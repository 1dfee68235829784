/*
 * Returns a DrivingControls with every pointer null; neither argument is used.
 */
#include "engine/vehicle/driving_controls.h"
namespace engine {
DrivingControls buildDrivingControls(Object&, VehicleController&) { return {}; }
}  // namespace engine
