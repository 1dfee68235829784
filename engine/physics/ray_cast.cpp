// Ray casts against the solid colliders of the physics world.
#include <box2d/box2d.h>

#include "engine/physics/physics_impl.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Box2D reports fixtures in no set order, so each accepted hit replaces the one before and
// shortens the ray: after a hit at 0.6, one at 0.3 overwrites it and one at 0.8 is no longer
// reported. The last hit kept is the nearest.
struct Closest : b2RayCastCallback {
    const RayFilter& filter;
    std::optional<RayHit> hit;
    explicit Closest(const RayFilter& f) : filter(f) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        auto* slot = reinterpret_cast<ColliderSlot*>(fixture->GetUserData().pointer);
        if (fixture->IsSensor() || !slot || !slot->body) return -1.f;  // pass through
        if (filter.ignore && slot->body->owner == filter.ignore) return -1.f;
        if (filter.staticOnly && slot->body->type != BodyType::Static) return -1.f;
        hit = RayHit{slot->collider, fromB2(point), fromB2(normal), fraction};
        return fraction;  // look for anything nearer
    }
};

}  // namespace

std::optional<RayHit> PhysicsWorld::rayCast(const Vec2& from, const Vec2& to, const RayFilter& filter) {
    impl_->flush();
    // Box2D needs a ray with some length, so one shorter than 0.0001 counts as no hit.
    if (glm::length(to - from) < 1e-4f) return std::nullopt;
    Closest cb(filter);
    impl_->world.RayCast(&cb, toB2(from), toB2(to));
    return cb.hit;
}

}  // namespace engine
