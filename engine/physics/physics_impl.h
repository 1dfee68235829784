#pragma once
// Inside the physics system (not for the game): the Box2D side of bodies
// and colliders. Plane coordinates are (world x, world z); a Box2D angle is
// minus the object's yaw, so +z (local y in Box2D) is the forward axis.
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct ColliderSlot;

struct BodySlot {
    b2Body* body = nullptr;
    Object* owner = nullptr;
    Body* component = nullptr;  // null: an implicit static body
    BodyType type = BodyType::Static;
    std::vector<ColliderSlot*> colliders;
    Quat tilt{1.f, 0.f, 0.f, 0.f};  // pitch and roll kept from the transform
    // The rotation last handed back to the object, and the Box2D angle it was made from.
    Quat poseTurn{1.f, 0.f, 0.f, 0.f};
    float poseAngle = 0.f;
    bool poseTurnKnown = false;
    // An object's colliders without a body of theirs: a static body of its
    // own to the rules, its fixtures on the world's one ground body in Box2D
    // (placed in world coordinates), so a step walks a few bodies, not one
    // for every wall and kerb.
    bool onGround = false;
    // A kinematic body with nothing near it is parked: asleep, so Box2D
    // makes no island of it (and times none), and moved by us with the
    // velocity it was given, kept here while Box2D's reads zero. Its pose
    // is kept here too: Box2D's copy is brought up to it only once it is a
    // little way behind, so a far-off car is not re-filed in the broad phase
    // every step.
    bool parked = false;
    b2Vec2 parkedVelocity{0.f, 0.f};
    float parkedAngularVelocity = 0.f;
    b2Vec2 parkedPosition{0.f, 0.f};
    float parkedAngle = 0.f;
};

struct ColliderSlot {
    Collider* collider = nullptr;
    BodySlot* body = nullptr;
    b2Fixture* fixture = nullptr;
    b2Body* proxy = nullptr;  // triggers on non-dynamic bodies ride on their own dynamic body
    Vec2 localOffset{0.f};
    float localAngle = 0.f;
};

using ColliderPair = std::pair<Collider*, Collider*>;
using BodyPair = std::pair<BodySlot*, BodySlot*>;

struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
    Impl();
    ~Impl() override;

    b2World world{b2Vec2(0.f, 0.f)};
    b2Body* ground = nullptr;  // static, at the origin: every implicit static body's fixtures
    std::unordered_map<Collider*, std::unique_ptr<ColliderSlot>> colliders;
    std::unordered_map<Object*, std::unique_ptr<BodySlot>> bodies;
    std::vector<BodySlot*> moving;  // dynamic and kinematic bodies, for the per-step passes
    std::vector<b2Vec2> dynamicsAt;  // each step's dynamic bodies' places, kept to save the allocation
    std::vector<Collider*> pending;
    std::set<ColliderPair> overlaps;
    // (listener, other): the listener's side has heard the enter of this pair.
    // An exit only goes to a side that heard the enter, so a callback that
    // ends a pair halfway through its enter never leaves a lone exit.
    std::set<ColliderPair> announced;
    std::set<BodyPair> touching;
    std::map<BodyPair, std::pair<float, size_t>> impactSpeed;  // speed, step
    size_t steps = 0;
    bool unloading = false;  // a scene is going: no exits to its dying objects

    void step(float dt);
    void flush();
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rebuildCollider(Collider& c);
    void addBody(Body& b);
    void removeBody(Body& b);
    void teleportBody(BodySlot& slot);
    /// Parks the kinematic bodies that nothing can touch this step and wakes
    /// the ones something may; parked ones move by their kept velocity.
    void parkKinematics(float dt);
    void unpark(BodySlot& slot);

    BodySlot& bodyFor(Collider& c);
    BodySlot& slotFor(Object& owner, Body* component);
    void applyMass(BodySlot& slot);
    void build(ColliderSlot& slot);
    /// The collider's fixture (or trigger proxy) made from its object's pose now.
    void makeFixture(ColliderSlot& slot);
    void dropFixture(ColliderSlot& slot);
    void detach(ColliderSlot& slot);
    void destroyBody(BodySlot& slot);
    void deliverExit(Collider& a, Collider& b);

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
};

// Plane <-> Box2D helpers
inline b2Vec2 toB2(const Vec2& v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline float angleFromYaw(float yawDeg) { return -yawDeg * b2_pi / 180.f; }
inline float yawFromAngle(float angle) { return -angle * 180.f / b2_pi; }

}  // namespace engine
