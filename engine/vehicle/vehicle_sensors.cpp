#include "engine/vehicle/vehicle_sensors.h"
namespace engine {
VehicleSensors addVehicleSensors(Object&, float, float) { return {}; }
}  // namespace engine
