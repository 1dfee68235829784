#include "engine/physics/physics_world.h"
#include "engine/core/world.h"
namespace engine {
struct PhysicsWorld::Impl { size_t steps = 0; };
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld& PhysicsWorld::of(World& world) { return world.system<PhysicsWorld>(); }
void PhysicsWorld::fixedStep(float) { ++impl_->steps; }
void PhysicsWorld::flush() {}
size_t PhysicsWorld::bodyCount() const { return 0; }
size_t PhysicsWorld::overlapCount() const { return 0; }
size_t PhysicsWorld::stepCount() const { return impl_->steps; }
}  // namespace engine
