#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_impl.h"

namespace engine {

namespace {

Quat yawRotation(float yawDeg) { return glm::angleAxis(glm::radians(yawDeg), kUp); }

ColliderSlot* slotOf(b2Fixture* f) { return reinterpret_cast<ColliderSlot*>(f->GetUserData().pointer); }

template <class Fn>
void forEachListener(Object& o, Fn&& fn) {
    // Copy first: a callback may add or remove components. Most objects have
    // a handful of behaviours: those are copied onto the stack (a trigger's
    // stay is told every step).
    constexpr size_t kOnStack = 16;
    Behaviour* few[kOnStack] = {};
    std::vector<Behaviour*> many;
    size_t n = 0;
    for (const auto& c : o.components()) {
        if (auto* b = c->asBehaviour(); b && b->isActiveAndEnabled()) {
            if (n < kOnStack) {
                few[n] = b;
            } else {
                if (many.empty()) many.assign(few, few + kOnStack);
                many.push_back(b);
            }
            ++n;
        }
    }
    Behaviour* const* targets = many.empty() ? few : many.data();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = targets[i];
        if (!b->destroyed() && b->isActiveAndEnabled()) fn(*b);
    }
}

/// A collider's behaviours, then (for a collider on a child) the body owner's.
template <class Fn>
void notify(Collider& c, Object* bodyOwner, Fn&& fn) {
    Object& own = c.object();
    forEachListener(own, fn);
    if (bodyOwner && bodyOwner != &own && !bodyOwner->destroyed()) forEachListener(*bodyOwner, fn);
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    world.SetContactFilter(this);
    world.SetContactListener(this);
    world.SetAllowSleeping(true);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() {
    // Components may outlive the system at shutdown; let them forget it.
    for (auto& [c, slot] : colliders) c->slot_ = nullptr;
    for (auto& [o, slot] : bodies) {
        if (slot->component) slot->component->slot_ = nullptr;
    }
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    ColliderSlot* sa = slotOf(a);
    ColliderSlot* sb = slotOf(b);
    if (!sa || !sb || sa->body == sb->body) return false;
    // Nothing to report between two things that never move.
    return !(sa->body->type == BodyType::Static && sb->body->type == BodyType::Static);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    // Called before the solver: these are the velocities of the impact.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const int n = std::max(1, contact->GetManifold()->pointCount);
    float speed = 0.f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 p = wm.points[i];
        const b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(p) -
                           fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
        speed = std::max(speed, rel.Length());
    }
    BodyPair key = std::minmax(slotOf(fa)->body, slotOf(fb)->body);
    // A fast body may first touch in a sub-step and be counted touching only
    // at the next step: keep the speed until the hit is delivered.
    auto& [s, step] = impactSpeed[key];
    if (step + 2 < steps) s = 0.f;
    s = std::max(s, speed);
    step = steps;
}

BodySlot& PhysicsWorld::Impl::bodyFor(Collider& c) {
    Body* component = nullptr;
    for (Object* o = &c.object(); o; o = o->parent()) {
        if (auto* b = o->get<Body>(); b && b->isActiveAndEnabled()) {
            component = b;
            break;
        }
    }
    return slotFor(component ? component->object() : c.object(), component);
}

BodySlot& PhysicsWorld::Impl::slotFor(Object& owner, Body* component) {
    auto& slot = bodies[&owner];
    if (slot) return *slot;
    slot = std::make_unique<BodySlot>();
    slot->owner = &owner;
    slot->component = component;
    slot->type = component ? component->type() : BodyType::Static;
    const Quat rot = owner.rotation();
    const float yaw = yawOf(rot);
    slot->tilt = glm::inverse(yawRotation(yaw)) * rot;
    if (!component) {
        slot->onGround = true;
        slot->body = ground;
        return *slot;
    }
    b2BodyDef def;
    def.position = toB2(toPlane(owner.position()));
    def.angle = angleFromYaw(yaw);
    def.type = slot->type == BodyType::Dynamic     ? b2_dynamicBody
               : slot->type == BodyType::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    if (component) {
        const BodyDef& bd = component->def();
        def.linearDamping = bd.linearDamping;
        def.angularDamping = bd.angularDamping;
        def.fixedRotation = bd.fixedRotation;
        def.allowSleep = bd.allowSleep;
        def.bullet = bd.bullet;
        component->slot_ = slot.get();
    }
    slot->body = world.CreateBody(&def);
    if (slot->type != BodyType::Static) moving.push_back(slot.get());
    applyMass(*slot);
    return *slot;
}

void PhysicsWorld::Impl::applyMass(BodySlot& slot) {
    if (!slot.component || slot.type != BodyType::Dynamic || slot.component->def().mass <= 0.f) return;
    b2MassData md;
    slot.body->GetMassData(&md);
    const float target = slot.component->def().mass;
    const bool shaped = !slot.colliders.empty() && md.mass > 0.f;
    const float k = shaped ? target / md.mass : 1.f;
    md.mass = target;
    md.I = shaped ? md.I * k : target;  // no shape yet: a unit radius of gyration
    slot.body->SetMassData(&md);
}

void PhysicsWorld::Impl::build(ColliderSlot& slot) {
    BodySlot& body = bodyFor(*slot.collider);
    slot.body = &body;
    body.colliders.push_back(&slot);
    makeFixture(slot);
    applyMass(body);
}

void PhysicsWorld::Impl::makeFixture(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    BodySlot& body = *slot.body;
    // The collider's pose in the body's frame.
    const b2Transform bt = body.body->GetTransform();
    const Vec2 p = toPlane(c.object().position());
    const b2Vec2 local = b2MulT(bt.q, toB2(p) - bt.p);
    const float angle = angleFromYaw(yawOf(c.object().rotation())) - bt.q.GetAngle();
    slot.localOffset = fromB2(local);
    slot.localAngle = angle;

    const ColliderDef& d = c.def();
    const Vec3 scale = c.object().lossyScale();
    const b2Rot rot(angle);
    // Local (x, z) of the object maps to Box2D's (x, y) before the collider's own turn.
    const b2Vec2 centre = local + b2Mul(rot, b2Vec2(d.center.x * scale.x, d.center.y * scale.z));
    b2PolygonShape box;
    b2CircleShape circle;
    b2Shape* shape = nullptr;
    if (d.shape == ColliderShape::Box) {
        box.SetAsBox(std::max(0.01f, 0.5f * d.size.x * std::abs(scale.x)),
                     std::max(0.01f, 0.5f * d.size.y * std::abs(scale.z)), centre, angle);
        shape = &box;
    } else {
        circle.m_radius = std::max(0.01f, d.radius * std::max(std::abs(scale.x), std::abs(scale.z)));
        circle.m_p = centre;
        shape = &circle;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.isSensor = d.isTrigger;
    fd.density = d.density;
    fd.friction = d.friction;
    fd.restitution = d.restitution;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&slot);

    b2Body* host = body.body;
    if (d.isTrigger && body.type != BodyType::Dynamic) {
        // Box2D pairs only with a dynamic body; a sensor-only dynamic body never pushes.
        b2BodyDef pd;
        pd.type = b2_dynamicBody;
        pd.position = bt.p;
        pd.angle = bt.q.GetAngle();
        pd.gravityScale = 0.f;
        pd.allowSleep = body.type == BodyType::Static;
        slot.proxy = world.CreateBody(&pd);
        host = slot.proxy;
    }
    slot.fixture = host->CreateFixture(&fd);
}

void PhysicsWorld::Impl::dropFixture(ColliderSlot& slot) {
    if (slot.proxy) {
        world.DestroyBody(slot.proxy);
        slot.proxy = nullptr;
    } else if (slot.fixture) {
        slot.body->body->DestroyFixture(slot.fixture);
    }
    slot.fixture = nullptr;
}

void PhysicsWorld::Impl::detach(ColliderSlot& slot) {
    if (!slot.body) return;
    BodySlot& body = *slot.body;
    dropFixture(slot);
    std::erase(body.colliders, &slot);
    slot.body = nullptr;
    if (body.colliders.empty() && !body.component) {
        destroyBody(body);
    } else {
        applyMass(body);
    }
}

void PhysicsWorld::Impl::destroyBody(BodySlot& slot) {
    for (ColliderSlot* c : std::vector<ColliderSlot*>(slot.colliders)) {
        detach(*c);
        pending.push_back(c->collider);
    }
    for (auto it = touching.begin(); it != touching.end();) {
        it = (it->first == &slot || it->second == &slot) ? touching.erase(it) : std::next(it);
    }
    if (slot.component) slot.component->slot_ = nullptr;
    if (slot.body && !slot.onGround) world.DestroyBody(slot.body);
    std::erase(moving, &slot);
    bodies.erase(slot.owner);
}

void PhysicsWorld::Impl::flush() {
    if (pending.empty()) return;
    std::vector<Collider*> todo;
    todo.swap(pending);
    for (Collider* c : todo) {
        auto it = colliders.find(c);
        if (it == colliders.end() || it->second->body) continue;
        build(*it->second);
    }
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    auto& slot = colliders[&c];
    if (!slot) {
        slot = std::make_unique<ColliderSlot>();
        slot->collider = &c;
    }
    c.slot_ = slot.get();
    pending.push_back(&c);
}

void PhysicsWorld::Impl::deliverExit(Collider& a, Collider& b) {
    if (unloading) return;
    Object* ownerA = a.slot_ && a.slot_->body ? a.slot_->body->owner : nullptr;
    Object* ownerB = b.slot_ && b.slot_->body ? b.slot_->body->owner : nullptr;
    const bool aHeard = announced.erase({&a, &b}) > 0;
    const bool bHeard = announced.erase({&b, &a}) > 0;
    if (aHeard) notify(a, ownerA, [&](Behaviour& h) { h.onTriggerExit(b); });
    if (bHeard) notify(b, ownerB, [&](Behaviour& h) { h.onTriggerExit(a); });
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    auto it = colliders.find(&c);
    if (it == colliders.end()) return;
    // Its overlaps end now, with exits, while both sides still know their bodies.
    std::vector<ColliderPair> ended;
    for (auto o = overlaps.begin(); o != overlaps.end();) {
        if (o->first == &c || o->second == &c) {
            ended.push_back(*o);
            o = overlaps.erase(o);
        } else {
            ++o;
        }
    }
    for (const auto& [a, b] : ended) {
        if (colliders.count(a) && colliders.count(b)) deliverExit(*a, *b);
    }
    it = colliders.find(&c);
    if (it == colliders.end()) return;
    std::unique_ptr<ColliderSlot> slot = std::move(it->second);
    colliders.erase(it);
    detach(*slot);
    std::erase(pending, &c);
    std::erase_if(announced, [&](const ColliderPair& p) { return p.first == &c || p.second == &c; });
    c.slot_ = nullptr;
}

void PhysicsWorld::Impl::rebuildCollider(Collider& c) {
    auto it = colliders.find(&c);
    if (it == colliders.end() || !it->second->body) return;
    detach(*it->second);
    pending.push_back(&c);
}

void PhysicsWorld::Impl::addBody(Body& b) {
    // Colliders below it (and an implicit static body of its own) move onto it.
    if (auto it = bodies.find(&b.object()); it != bodies.end()) destroyBody(*it->second);
    for (Collider* c : b.object().getAllInChildren<Collider>()) rebuildCollider(*c);
    slotFor(b.object(), &b);
}

void PhysicsWorld::Impl::removeBody(Body& b) {
    if (!b.slot_) return;
    destroyBody(*b.slot_);
}

void PhysicsWorld::Impl::teleportBody(BodySlot& slot) {
    const Quat rot = slot.owner->rotation();
    const float yaw = yawOf(rot);
    slot.tilt = glm::inverse(yawRotation(yaw)) * rot;
    slot.poseTurnKnown = false;  // made again from the new tilt
    const b2Vec2 p = toB2(toPlane(slot.owner->position()));
    const float angle = angleFromYaw(yaw);
    if (slot.onGround) {
        // The ground stays; this object's fixtures are laid again where it is now.
        for (ColliderSlot* c : slot.colliders) {
            dropFixture(*c);
            makeFixture(*c);
        }
        return;
    }
    unpark(slot);
    slot.body->SetTransform(p, angle);
    slot.body->SetAwake(true);
    for (ColliderSlot* c : slot.colliders) {
        if (c->proxy) c->proxy->SetTransform(p, angle), c->proxy->SetAwake(true);
    }
}

namespace {
// Beyond this from every dynamic body (centre to centre) a kinematic body
// cannot reach one within a step: metres of the largest vehicles and more.
constexpr float kParkDistance = 40.f;
// How far Box2D's copy of a parked body may fall behind its pose: well inside
// the park distance less the largest vehicles' reach (a bus and a van end to
// end, under 20 m), so nothing comes near the copy unseen either. Each catch-up
// re-files the body in the broad phase (the step's dearest part for a town's
// traffic), so the copy is let fall up to 8 m, under half that room.
constexpr float kParkedLag = 8.f;
constexpr float kParkedTurnLag = 0.4f;  // radians
}  // namespace

void PhysicsWorld::Impl::unpark(BodySlot& slot) {
    if (!slot.parked) return;
    slot.parked = false;
    const b2Body* b = slot.body;
    if (b->GetPosition() != slot.parkedPosition || b->GetAngle() != slot.parkedAngle) {
        slot.body->SetTransform(slot.parkedPosition, slot.parkedAngle);
    }
    slot.body->SetAwake(true);
    slot.body->SetLinearVelocity(slot.parkedVelocity);
    slot.body->SetAngularVelocity(slot.parkedAngularVelocity);
}

void PhysicsWorld::Impl::parkKinematics(float dt) {
    std::vector<b2Vec2>& dynamics = dynamicsAt;
    dynamics.clear();
    for (BodySlot* slot : moving) {
        if (slot->type == BodyType::Dynamic) dynamics.push_back(slot->body->GetPosition());
    }
    for (BodySlot* slot : moving) {
        if (slot->type != BodyType::Kinematic) continue;
        b2Body* b = slot->body;
        const b2Vec2 p = slot->parked ? slot->parkedPosition : b->GetPosition();
        // Anything its fattened box overlaps (a contact, even a sensor's) or
        // any dynamic body near keeps it awake, as Box2D must see it move.
        bool alone = b->GetContactList() == nullptr;
        for (ColliderSlot* c : slot->colliders) alone = alone && !c->proxy;
        for (size_t i = 0; alone && i < dynamics.size(); ++i) {
            alone = b2DistanceSquared(p, dynamics[i]) > kParkDistance * kParkDistance;
        }
        if (!alone) {
            unpark(*slot);
            continue;
        }
        if (!slot->parked) {
            if (!b->IsAwake()) continue;  // at rest already
            slot->parked = true;
            slot->parkedVelocity = b->GetLinearVelocity();
            slot->parkedAngularVelocity = b->GetAngularVelocity();
            slot->parkedPosition = b->GetPosition();
            slot->parkedAngle = b->GetAngle();
            b->SetAwake(false);
        }
        // The step a kinematic body would take: straight on at its velocity.
        if (slot->parkedVelocity.LengthSquared() > 0.f || slot->parkedAngularVelocity != 0.f) {
            slot->parkedPosition += dt * slot->parkedVelocity;
            slot->parkedAngle += dt * slot->parkedAngularVelocity;
            if (b2DistanceSquared(slot->parkedPosition, b->GetPosition()) > kParkedLag * kParkedLag ||
                std::abs(slot->parkedAngle - b->GetAngle()) > kParkedTurnLag) {
                b->SetTransform(slot->parkedPosition, slot->parkedAngle);
            }
        }
    }
}

void PhysicsWorld::Impl::step(float dt) {
    unloading = false;
    flush();
    parkKinematics(dt);
    // Triggers of kinematic bodies follow them through the step.
    for (BodySlot* slot : moving) {
        if (slot->type != BodyType::Kinematic) continue;
        for (ColliderSlot* c : slot->colliders) {
            if (!c->proxy) continue;
            c->proxy->SetTransform(slot->body->GetPosition(), slot->body->GetAngle());
            c->proxy->SetLinearVelocity(slot->body->GetLinearVelocity());
            c->proxy->SetAngularVelocity(slot->body->GetAngularVelocity());
        }
    }
    world.Step(dt, 8, 3);
    ++steps;

    // Poses back to the objects (no teleport).
    for (BodySlot* slot : moving) {
        if (!slot->body->IsAwake() && !slot->parked) continue;
        Object* o = slot->owner;
        const b2Vec2 p = slot->parked ? slot->parkedPosition : slot->body->GetPosition();
        const float angle = slot->parked ? slot->parkedAngle : slot->body->GetAngle();
        const float y = o->position().y;
        // A car going straight keeps its angle for many steps: its turn is made
        // once (the same bits, so a zero's sign too, give the same turn).
        if (!slot->poseTurnKnown || std::memcmp(&angle, &slot->poseAngle, sizeof angle) != 0) {
            slot->poseTurn = yawRotation(yawFromAngle(angle)) * slot->tilt;
            slot->poseAngle = angle;
            slot->poseTurnKnown = true;
        }
        o->setPoseFromPhysics(Vec3{p.x, y, p.y}, slot->poseTurn);
    }

    // What touches now, from the contact list.
    std::vector<ColliderPair> nowOverlapping;
    std::vector<BodyPair> nowTouching;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        ColliderSlot* a = slotOf(c->GetFixtureA());
        ColliderSlot* b = slotOf(c->GetFixtureB());
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            nowOverlapping.push_back(std::minmax(a->collider, b->collider));
        } else {
            nowTouching.push_back(std::minmax(a->body, b->body));
        }
    }
    std::sort(nowOverlapping.begin(), nowOverlapping.end());
    nowOverlapping.erase(std::unique(nowOverlapping.begin(), nowOverlapping.end()), nowOverlapping.end());
    std::sort(nowTouching.begin(), nowTouching.end());
    nowTouching.erase(std::unique(nowTouching.begin(), nowTouching.end()), nowTouching.end());

    std::vector<ColliderPair> entered, stayed, exited;
    std::set_difference(nowOverlapping.begin(), nowOverlapping.end(), overlaps.begin(), overlaps.end(),
                        std::back_inserter(entered));
    std::set_intersection(nowOverlapping.begin(), nowOverlapping.end(), overlaps.begin(), overlaps.end(),
                          std::back_inserter(stayed));
    std::set_difference(overlaps.begin(), overlaps.end(), nowOverlapping.begin(), nowOverlapping.end(),
                        std::back_inserter(exited));
    // Old impact records are of no more use.
    if (impactSpeed.size() > 64) {
        std::erase_if(impactSpeed, [&](const auto& kv) { return kv.second.second + 2 < steps; });
    }
    std::vector<BodyPair> hits;
    std::set_difference(nowTouching.begin(), nowTouching.end(), touching.begin(), touching.end(),
                        std::back_inserter(hits));
    // Most steps change nothing: the sets are made again only when they differ.
    if (!std::equal(overlaps.begin(), overlaps.end(), nowOverlapping.begin(), nowOverlapping.end())) {
        overlaps = std::set<ColliderPair>(nowOverlapping.begin(), nowOverlapping.end());
    }
    if (!std::equal(touching.begin(), touching.end(), nowTouching.begin(), nowTouching.end())) {
        touching = std::set<BodyPair>(nowTouching.begin(), nowTouching.end());
    }

    // Callbacks may switch objects off, which ends their pairs at once: check each pair is still current.
    auto ownerOf = [](Collider& c) { return c.slot_ && c.slot_->body ? c.slot_->body->owner : nullptr; };
    auto triggerEvent = [&](const std::vector<ColliderPair>& pairs, auto method, bool entering) {
        for (const ColliderPair& pair : pairs) {
            Collider* a = pair.first;  // named copies: clang cannot capture structured bindings
            Collider* b = pair.second;
            if (!overlaps.count({a, b})) continue;
            if (entering) announced.insert({a, b});
            notify(*a, ownerOf(*a), [&](Behaviour& h) { (h.*method)(*b); });
            if (!overlaps.count({a, b})) continue;
            if (entering) announced.insert({b, a});
            notify(*b, ownerOf(*b), [&](Behaviour& h) { (h.*method)(*a); });
        }
    };
    triggerEvent(entered, &Behaviour::onTriggerEnter, true);
    triggerEvent(stayed, &Behaviour::onTriggerStay, false);
    for (const auto& [a, b] : exited) {
        if (colliders.count(a) && colliders.count(b)) deliverExit(*a, *b);
    }

    for (const BodyPair& pair : hits) {
        if (!touching.count(pair)) continue;
        // The first touching fixture pair of these bodies stands for the hit.
        Collider* ca = nullptr;
        Collider* cb = nullptr;
        b2Vec2 point(0.f, 0.f), normal(0.f, 0.f);
        for (b2ContactEdge* e = pair.first->body->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
            ColliderSlot* sa = slotOf(c->GetFixtureA());
            ColliderSlot* sb = slotOf(c->GetFixtureB());
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            if (sa->body == pair.first && sb->body == pair.second) {
                ca = sa->collider, cb = sb->collider, point = wm.points[0], normal = wm.normal;
            } else if (sb->body == pair.first && sa->body == pair.second) {
                ca = sb->collider, cb = sa->collider, point = wm.points[0], normal = -wm.normal;
            } else {
                continue;
            }
            break;
        }
        if (!ca || !cb) continue;
        float speed = 0.f;
        if (auto it = impactSpeed.find(pair); it != impactSpeed.end() && it->second.second + 2 >= steps) {
            speed = it->second.first;
        } else {
            speed = (pair.second->body->GetLinearVelocityFromWorldPoint(point) -
                     pair.first->body->GetLinearVelocityFromWorldPoint(point)).Length();
        }
        Collision forA{ca, cb, &cb->object(), speed, Vec3{point.x, 0.f, point.y}, Vec3{normal.x, 0.f, normal.y}};
        Collision forB{cb, ca, &ca->object(), speed, forA.point, -forA.normal};
        notify(*ca, pair.first->owner, [&](Behaviour& h) { h.onCollisionEnter(forA); });
        if (!touching.count(pair)) continue;
        notify(*cb, pair.second->owner, [&](Behaviour& h) { h.onCollisionEnter(forB); });
    }
}

// Box2D times each phase of every step for a profile that nothing here
// reads, with two clock reads per phase: ten a step, a few per cent of a
// headless run's whole time on a machine whose clock is slow to read. The
// shared library calls its timer through the dynamic linker, so these
// definitions, which read no clock, take its place (a profile of zeros).
// The browser build links Box2D into the program, where they would clash.
#ifndef __EMSCRIPTEN__
}  // namespace engine
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }
namespace engine {
#endif

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld& PhysicsWorld::of(World& world) { return world.system<PhysicsWorld>(); }
void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }
void PhysicsWorld::sceneUnloading() { impl_->unloading = true; }
void PhysicsWorld::flush() { impl_->flush(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::overlapCount() const { return impl_->overlaps.size(); }
size_t PhysicsWorld::stepCount() const { return impl_->steps; }

}  // namespace engine
