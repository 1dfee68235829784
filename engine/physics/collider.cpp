/*
 * Builds collider definitions and keeps the physics world in step with the component: enabling
 * adds it, disabling removes it, and a new definition or a shift against its body rebuilds it.
 * Once the slot has a body, questions about ownership are answered from there; before that, the
 * parent chain is searched.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"

namespace engine {

ColliderDef Collider::box(Vec2 size, bool trigger, Vec2 center) {
    ColliderDef d;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.isTrigger = trigger;
    d.center = center;
    return d;
}

ColliderDef Collider::circle(float radius, bool trigger, Vec2 center) {
    ColliderDef d;
    d.shape = ColliderShape::Circle;
    d.radius = radius;
    d.isTrigger = trigger;
    d.center = center;
    return d;
}

// Without a slot the definition is just stored.
void Collider::setDef(const ColliderDef& def) {
    def_ = def;
    if (slot_) PhysicsWorld::of(world()).impl_->rebuildCollider(*this);
}

Body* Collider::attachedBody() const {
    // The component is null for a body made without a Body component, and that null is returned
    // without searching the parents.
    if (slot_ && slot_->body) return slot_->body->component;
    // Starts at the collider's own object, so the nearest active Body wins; disabled ones are
    // passed over.
    for (Object* o = &object(); o; o = o->parent()) {
        if (auto* b = o->get<Body>(); b && b->isActiveAndEnabled()) return b;
    }
    return nullptr;
}

Object& Collider::bodyObject() const {
    if (slot_ && slot_->body) return *slot_->body->owner;
    Body* b = attachedBody();
    return b ? b->object() : object();
}

void Collider::onEnable() { PhysicsWorld::of(world()).impl_->addCollider(*this); }

void Collider::onDisable() {
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->impl_->removeCollider(*this);
}

void Collider::onTeleport() {
    if (!slot_ || !slot_->body) return;
    auto& impl = *PhysicsWorld::of(world()).impl_;
    BodySlot& body = *slot_->body;
    if (body.owner == &object()) {
        // A Body component on this object moves the body itself.
        if (!body.component) impl.teleportBody(body);
        return;
    }
    // A child collider: rebuild only if it moved against its body.
    const b2Transform bt = body.body->GetTransform();
    // Undoes the body's position, then its rotation. With the body at (10, 0) turned by 90 degrees
    // in Box2D's sense, a collider at (10, 2) has the local offset (2, 0).
    const Vec2 local = fromB2(b2MulT(bt.q, toB2(toPlane(object().position())) - bt.p));
    const float angle = angleFromYaw(yawOf(object().rotation())) - bt.q.GetAngle();
    // The tolerance absorbs rounding, so a child carried along by its body is not rebuilt. The
    // remainder makes angles a full turn apart count as equal.
    if (glm::length(local - slot_->localOffset) > 1e-4f ||
        std::abs(std::remainder(angle - slot_->localAngle, 2.f * b2_pi)) > 1e-4f) {
        impl.rebuildCollider(*this);
    }
}

}  // namespace engine
