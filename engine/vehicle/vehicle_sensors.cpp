/*
 * Puts a thin box collider flush with each end of the vehicle, centred across it and 60% of its
 * width.
 */
#include "engine/vehicle/vehicle_sensors.h"

#include "engine/physics/collider.h"

namespace engine {

namespace {
constexpr float kDepth = 0.6f;  // m along the bus

Object& sensor(Object& vehicle, const char* name, const char* layer, float z, float width) {
    Object& o = vehicle.createChild(name);
    o.setLayer(layer);
    o.setLocalPosition({0.f, 0.f, z});
    o.add<Collider>(Collider::box({width * 0.6f, kDepth}, true));
    return o;
}
}  // namespace

VehicleSensors addVehicleSensors(Object& vehicle, float length, float width) {
    // Half a depth inside the end: length 10 gives 5 - 0.3 = 4.7.
    const float z = 0.5f * length - 0.5f * kDepth;
    return {&sensor(vehicle, "FrontSensor", "Front", z, width), &sensor(vehicle, "BackSensor", "Back", -z, width)};
}

}  // namespace engine
