#include "engine/vehicle/vehicle_cameras.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
Quat lookAlong(const Vec3& dir, const Vec3& up) { return glm::quatLookAtLH(glm::normalize(dir), up); }

Vec3 flat(const Vec3& v) {
    Vec3 f{v.x, 0.f, v.z};
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : kForward;
}
}  // namespace

void ChaseCamera::snap() {
    if (!target) return;
    const Vec3 fwd = flat(target->forward());
    const Vec3 at = target->position();
    object().setPosition(at - fwd * distance + kUp * height);
    object().setRotation(lookAlong(at + fwd * lookAhead - object().position(), kUp));
}

void ChaseCamera::lateUpdate() {
    if (!target) return;
    const float dt = world().time().deltaTime;
    const float k = 1.f - std::exp(-smoothing * dt);
    const Vec3 fwd = flat(target->forward());
    const Vec3 at = target->position();
    const Vec3 wanted = at - fwd * distance + kUp * height;
    const Vec3 pos = object().position() + (wanted - object().position()) * k;
    object().setPosition(pos);
    object().setRotation(lookAlong(at + fwd * lookAhead - pos, kUp));
}

void MirrorCamera::lateUpdate() {
    if (!target) return;
    const Quat rot = target->rotation();
    const Vec3 pos = target->position() + rot * Vec3{side * offset.x, offset.y, offset.z};
    object().setPosition(pos);
    // Back along the side, turned slightly outward as a real mirror is.
    object().setRotation(lookAlong(-flat(target->forward()) + flat(target->right()) * (0.08f * side), kUp));
}

void TopDownCamera::lateUpdate() {
    if (!target) return;
    object().setPosition(target->position() + kUp * height);
    const Vec3 up = rotateWithTarget ? flat(target->forward()) : kForward;
    object().setRotation(lookAlong(-kUp, up));
}

VehicleCameras addVehicleCameras(World& world, Object& vehicle) {
    VehicleCameras out;
    {
        Object& o = world.create("ChaseCamera");
        auto& cam = o.add<Camera>();
        cam.isMain = true;
        o.add<ChaseCamera>().target = vehicle;
        out.chase = &cam;
    }
    for (float side : {-1.f, 1.f}) {
        Object& o = world.create(side < 0.f ? "MirrorLeft" : "MirrorRight");
        auto& cam = o.add<Camera>();
        cam.mirrored = true;
        cam.depth = 1;
        cam.clearDepthOnly = false;
        cam.fieldOfView = 35.f;
        cam.viewport = side < 0.f ? Viewport{0.02f, 0.74f, 0.18f, 0.22f} : Viewport{0.80f, 0.74f, 0.18f, 0.22f};
        auto& m = o.add<MirrorCamera>();
        m.target = vehicle;
        m.side = side;
        (side < 0.f ? out.mirrorLeft : out.mirrorRight) = &cam;
    }
    {
        Object& o = world.create("MiniCamera");
        auto& cam = o.add<Camera>();
        cam.depth = 2;
        cam.fieldOfView = 40.f;
        cam.viewport = Viewport{0.40f, 0.76f, 0.20f, 0.22f};
        o.add<TopDownCamera>().target = vehicle;
        out.mini = &cam;
    }
    return out;
}

}  // namespace engine
