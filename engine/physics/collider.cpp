#include "engine/physics/collider.h"
#include "engine/physics/body.h"
namespace engine {
ColliderDef Collider::box(Vec2 size, bool trigger, Vec2 center) {
    ColliderDef d; d.shape = ColliderShape::Box; d.size = size; d.isTrigger = trigger; d.center = center; return d;
}
ColliderDef Collider::circle(float radius, bool trigger, Vec2 center) {
    ColliderDef d; d.shape = ColliderShape::Circle; d.radius = radius; d.isTrigger = trigger; d.center = center; return d;
}
void Collider::setDef(const ColliderDef& def) { def_ = def; }
Body* Collider::attachedBody() const { return object().getInParent<Body>(); }
Object& Collider::bodyObject() const { Body* b = attachedBody(); return b ? b->object() : object(); }
void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::onTeleport() {}
}  // namespace engine
