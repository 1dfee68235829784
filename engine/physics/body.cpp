/*
 * Reads and drives a rigid body through its slot, converting between yaw in degrees and Box2D's
 * radians, which turn the opposite way. While a body is parked, its velocity and pose live in the
 * slot, so the accessors ask for that state before they turn to the Box2D body. Without a Box2D
 * body the setters do nothing, and the getters fall back to zero velocity, the mass in the
 * definition or the object's transform.
 */
#include "engine/physics/body.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"

namespace engine {

namespace {
constexpr float kRadToDeg = 180.f / b2_pi;

// Null both for a missing slot and for a slot that holds no Box2D body, so callers need a single
// test.
b2Body* live(BodySlot* slot) { return slot ? slot->body : nullptr; }

// A parked body (see PhysicsWorld) keeps its velocity in its slot.
bool parked(const BodySlot* slot) { return slot && slot->parked; }
// ... and its pose, which Box2D's copy only follows at a distance.
b2Vec2 placeOf(const BodySlot* slot, const b2Body& b) { return parked(slot) ? slot->parkedPosition : b.GetPosition(); }
float angleOf(const BodySlot* slot, const b2Body& b) { return parked(slot) ? slot->parkedAngle : b.GetAngle(); }
}  // namespace

Vec2 Body::velocity() const {
    if (parked(slot_)) return fromB2(slot_->parkedVelocity);
    b2Body* b = live(slot_);
    return b ? fromB2(b->GetLinearVelocity()) : Vec2{0.f};
}

void Body::setVelocity(const Vec2& v) {
    if (parked(slot_)) {
        slot_->parkedVelocity = toB2(v);
    } else if (b2Body* b = live(slot_)) {
        b->SetLinearVelocity(toB2(v));
    }
}

float Body::angularVelocity() const {
    // The sign flips along with the unit: pi/2 radians per second in Box2D reads as -90 degrees
    // per second here.
    if (parked(slot_)) return -slot_->parkedAngularVelocity * kRadToDeg;
    b2Body* b = live(slot_);
    return b ? -b->GetAngularVelocity() * kRadToDeg : 0.f;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (parked(slot_)) {
        slot_->parkedAngularVelocity = -degreesPerSecond / kRadToDeg;
    } else if (b2Body* b = live(slot_)) {
        b->SetAngularVelocity(-degreesPerSecond / kRadToDeg);
    }
}

Vec2 Body::pointVelocity(const Vec2& worldPoint) const {
    b2Body* b = live(slot_);
    if (b && parked(slot_)) {
        // r is the arm from the centre of mass to the point. The centre's offset from the body
        // origin comes from Box2D's copy and is added to the parked position, since that copy's
        // own position may lag behind.
        const b2Vec2 r = toB2(worldPoint) - (placeOf(slot_, *b) + b->GetWorldCenter() - b->GetPosition());
        return fromB2(slot_->parkedVelocity + b2Cross(slot_->parkedAngularVelocity, r));
    }
    return b ? fromB2(b->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : Vec2{0.f};
}

float Body::mass() const {
    b2Body* b = live(slot_);
    return b ? b->GetMass() : def_.mass;
}

void Body::addForce(const Vec2& force) {
    // The true argument wakes a sleeping body; Box2D would otherwise drop the force.
    if (b2Body* b = live(slot_)) b->ApplyForceToCenter(toB2(force), true);
}

void Body::addForceAtPoint(const Vec2& force, const Vec2& worldPoint) {
    if (b2Body* b = live(slot_)) b->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Body::addTorque(float torque) {
    if (b2Body* b = live(slot_)) b->ApplyTorque(-torque, true);
}

void Body::addImpulse(const Vec2& impulse) {
    if (b2Body* b = live(slot_)) b->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

// Divides the remaining distance by dt: 0.5 m to go in 0.02 s gives 25 m/s. A dt of zero or less
// is ignored, which also avoids the division by zero.
void Body::moveTo(const Vec2& position, float yawDegrees, float dt) {
    b2Body* b = live(slot_);
    if (!b || dt <= 0.f) return;
    const b2Vec2 v = toB2((position - fromB2(placeOf(slot_, *b))) / dt);
    // The raw difference can exceed half a turn: from 170 to -170 degrees it is -340, which the
    // remainder below turns into 20, the short way round.
    float turn = angleFromYaw(yawDegrees) - angleOf(slot_, *b);
    // Within half a turn either way it is its own remainder (exactly so):
    // the library call is needed only past that.
    if (std::abs(turn) > b2_pi) turn = std::remainder(turn, 2.f * b2_pi);
    if (parked(slot_)) {
        // The physics step moves it on; it wakes once something comes near.
        slot_->parkedVelocity = v;
        // Already in radians and Box2D's direction, so unlike setAngularVelocity it needs no
        // conversion.
        slot_->parkedAngularVelocity = turn / dt;
        return;
    }
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(turn / dt);
    // Box2D's velocity setters wake a body only for a non-zero velocity; this wakes it for a zero
    // one too.
    b->SetAwake(true);
}

Vec2 Body::position2() const {
    b2Body* b = live(slot_);
    return b ? fromB2(placeOf(slot_, *b)) : toPlane(object().position());
}

float Body::yaw() const {
    b2Body* b = live(slot_);
    return b ? yawFromAngle(angleOf(slot_, *b)) : yawOf(object().rotation());
}

void Body::onEnable() { PhysicsWorld::of(world()).impl_->addBody(*this); }

// The lookup may find no physics world, and then there is nothing to remove from.
void Body::onDisable() {
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->impl_->removeBody(*this);
}

void Body::onTeleport() {
    if (slot_) PhysicsWorld::of(world()).impl_->teleportBody(*slot_);
}

}  // namespace engine
