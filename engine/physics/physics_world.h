#pragma once
// The physics system: a Box2D world in the ground plane, stepped at the fixed
// 50 Hz scaled step after the behaviours' fixed update. After each step it
// writes poses back to the objects and delivers, in order, trigger enters,
// stays and exits, then collision enters, to the behaviours of both objects
// and of the objects owning their bodies.
#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

class Body;
class Collider;
class Object;
class World;

/// What a ray cast may hit. Triggers are never hit.
struct RayFilter {
    /// Colliders of this object's body are passed through (the caster's own).
    const Object* ignore = nullptr;
    /// Only colliders without a moving body: the scenery, not the traffic.
    bool staticOnly = false;
};

struct RayHit {
    Collider* collider = nullptr;
    Vec2 point{0.f};   // plane (x, z)
    Vec2 normal{0.f};  // pointing back toward the ray's start
    float fraction = 1.f;  // 0 at `from`, 1 at `to`
};

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world's physics system (created on first use).
    static PhysicsWorld& of(World& world);

    void fixedStep(float dt) override;
    void sceneUnloading() override;

    /// Builds bodies and fixtures that are waiting (normally done at each step).
    void flush();
    size_t bodyCount() const;
    size_t overlapCount() const;
    size_t stepCount() const;
    /// The first solid collider on the segment from `from` to `to` (plane x, z).
    std::optional<RayHit> rayCast(const Vec2& from, const Vec2& to, const RayFilter& filter = {});

private:
    friend class Body;
    friend class Collider;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
