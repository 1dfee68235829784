#include "engine/physics/body.h"
namespace engine {
Vec2 Body::velocity() const { return {}; }
void Body::setVelocity(const Vec2&) {}
float Body::angularVelocity() const { return 0.f; }
void Body::setAngularVelocity(float) {}
Vec2 Body::pointVelocity(const Vec2&) const { return {}; }
float Body::mass() const { return def_.mass; }
void Body::addForce(const Vec2&) {}
void Body::addForceAtPoint(const Vec2&, const Vec2&) {}
void Body::addTorque(float) {}
void Body::addImpulse(const Vec2&) {}
void Body::moveTo(const Vec2&, float, float) {}
Vec2 Body::position2() const { return toPlane(object().position()); }
float Body::yaw() const { return object().eulerAngles().y; }
void Body::onEnable() {}
void Body::onDisable() {}
void Body::onTeleport() {}
}  // namespace engine
