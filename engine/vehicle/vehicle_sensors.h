#pragma once
// The bus's two small trigger colliders: layer "Front" at the nose and layer
// "Back" at the tail, as children of the bus object.
#include "engine/core/object.h"

namespace engine {

struct VehicleSensors {
    Object* front = nullptr;
    Object* back = nullptr;
};

/// Adds the sensors to a model `length` long (along local z) and `width` wide.
VehicleSensors addVehicleSensors(Object& vehicle, float length, float width);

}  // namespace engine
