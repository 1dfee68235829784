#include "engine/vehicle/vehicle_controller.h"
#include "engine/physics/body.h"
namespace engine {
float VehicleController::speed() const { return 0.f; }
void VehicleController::setThrottleInput(float t) { control.throttle = t; }
float VehicleController::forwardSpeed() const { return 0.f; }
void VehicleController::simulateImpacts(int n) { for (int i = 0; i < n; ++i) crash(); }
Body* VehicleController::body() const { return get<Body>(); }
void VehicleController::awake() {}
void VehicleController::fixedUpdate() {}
void VehicleController::onCollisionEnter(const Collision&) {}
void VehicleController::crash() { ++crashes_; if (onCrash) onCrash(); }
}  // namespace engine
