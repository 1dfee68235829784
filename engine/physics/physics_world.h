#pragma once
// The physics system: a Box2D world in the ground plane, stepped at the fixed
// 50 Hz scaled step after the behaviours' fixed update. After each step it
// writes poses back to the objects and delivers, in order, trigger enters,
// stays and exits, then collision enters, to the behaviours of both objects
// and of the objects owning their bodies.
#include <cstddef>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

class Body;
class Collider;
class World;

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

private:
    friend class Body;
    friend class Collider;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
