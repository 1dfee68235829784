#pragma once
// A rigid body in the ground plane (world x and z; y is only visual). The
// colliders on this object and on its children without a body of their own
// make up its shape. Objects with colliders but no body are static.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

/// Settings of a body; state only what differs from these.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    /// Total mass in kg; 0 takes it from the colliders' density and area.
    float mass = 0.f;
    float linearDamping = 0.f;
    float angularDamping = 0.f;
    bool fixedRotation = false;
    bool allowSleep = true;
    /// Continuous collision against other moving bodies (fast vehicles).
    bool bullet = false;
};

class Body : public Component {
public:
    explicit Body(BodyDef def = {}) : def_(def) {}

    BodyType type() const { return def_.type; }
    const BodyDef& def() const { return def_; }

    /// Velocity in the ground plane: (world x, world z) in m/s.
    Vec2 velocity() const;
    void setVelocity(const Vec2& v);
    /// Turn rate about world up in degrees per second; positive turns +z toward +x.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// Velocity of a world point (x, z) fixed to the body.
    Vec2 pointVelocity(const Vec2& worldPoint) const;
    float mass() const;

    /// Forces in newtons, (world x, world z); torque in N*m about world up
    /// (positive turns +z toward +x).
    void addForce(const Vec2& force);
    void addForceAtPoint(const Vec2& force, const Vec2& worldPoint);
    void addTorque(float torque);
    void addImpulse(const Vec2& impulse);

    /// For kinematic bodies: the velocities that bring the body to this pose
    /// (x, z, yaw in degrees) at the end of the next physics step.
    void moveTo(const Vec2& position, float yawDegrees, float dt);

    /// Planar pose read from the simulation (or the transform before it exists).
    Vec2 position2() const;
    float yaw() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onTeleport() override;

private:
    friend class PhysicsWorld;
    BodyDef def_;
    struct BodySlot* slot_ = nullptr;
};

/// Ground-plane helpers: world (x, y, z) <-> plane (x, z).
inline Vec2 toPlane(const Vec3& p) { return {p.x, p.z}; }
inline Vec3 fromPlane(const Vec2& p, float y = 0.f) { return {p.x, y, p.y}; }

}  // namespace engine
