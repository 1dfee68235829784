/*
 * Keeps the poses the model starts with and rebuilds both rotations from them every late update,
 * so turns never accumulate.
 */
#include "engine/vehicle/cab_gauges.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {

void CabGauges::start() {
    if (wheel) wheelRest_ = wheel->localRotation();
    if (needle) needleRest_ = needle->localRotation();
}

void CabGauges::lateUpdate() {
    if (!vehicle) return;
    wheelAngle_ = std::clamp(vehicle->control.steer, -1.f, 1.f) * wheelLock;
    // With the defaults, 50 km/h gives -135 + 50 * 2.7 = 0 degrees; negative speeds rest at
    // needleZero.
    needleAngle_ = needleZero + std::clamp(vehicle->speed(), 0.f, needleMaxKmh) * needlePerKmh;
    if (wheel) wheel->setLocalRotation(wheelRest_ * glm::angleAxis(glm::radians(wheelAngle_), kUp));
    if (needle) needle->setLocalRotation(needleRest_ * glm::angleAxis(glm::radians(needleAngle_), kUp));
}

}  // namespace engine
