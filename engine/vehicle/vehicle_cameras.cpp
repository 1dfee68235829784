#include "engine/vehicle/vehicle_cameras.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_routing.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {

namespace {
Quat lookAlong(const Vec3& dir, const Vec3& up) { return glm::quatLookAtLH(glm::normalize(dir), up); }

Vec3 flat(const Vec3& v) {
    Vec3 f{v.x, 0.f, v.z};
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : kForward;
}

Vec3 along(float yawDeg) {
    const float r = glm::radians(yawDeg);
    return {std::sin(r), 0.f, std::cos(r)};
}

// -180..180
float wrap(float deg) {
    deg = std::fmod(deg + 180.f, 360.f);
    if (deg < 0.f) deg += 360.f;
    return deg - 180.f;
}
}  // namespace

ChaseFraming chaseFraming(float length, float roofHeight, float sightAhead) {
    // The camera pitches halfway between the tail and the road ahead, so the
    // angle between them decides how near the view's edges they land. A tall
    // roof raises the camera and widens that angle: it then sits further
    // back, until both are as far inside the view as over a standard bus.
    constexpr float kMostSpan = 0.532f;  // rad (30.5 degrees) from the tail to the road ahead
    ChaseFraming f;
    f.distance = 0.6f * length + 7.f;
    for (int step = 0; step < 200; ++step) {
        // The sight line to the road `sightAhead` past the nose must clear the
        // roof's front edge: height * sightAhead / (run to that point) > roof.
        const float run = f.distance + 0.5f * length + sightAhead;
        f.height = 1.15f * roofHeight * run / sightAhead;
        const float nearRun = std::max(0.5f, f.distance - 0.5f * length);
        if (std::atan2(f.height, nearRun) - std::atan2(f.height, run) <= kMostSpan) break;
        f.distance += 0.1f;
    }
    return f;
}

void ChaseCamera::snap() {
    if (!target) return;
    yaw_ = yawOf(target->rotation());
    current_ = distance;
    place(0.f, yaw_);
}

void ChaseCamera::awake() {
    input(world()).listen(InputLayer::Driving, *this, [this](InputEvents& in) {
        if (in.take(Action::Camera)) cycleView();
    });
}

// While a drag on the open view is held the view turns with it; once let
// go it eases back behind the bus (about 95% of the way in `lookReturn`).
void ChaseCamera::followLook(float dt) {
    Vec2 travel{0.f};
    const bool held = input(world()).freeDrag(travel);
    if (held && !dragging_) grabbed_ = look_;
    dragging_ = held;
    if (held) {
        look_.x = std::clamp(grabbed_.x + travel.x * lookPerPixel, -170.f, 170.f);
        look_.y = std::clamp(grabbed_.y - travel.y * lookPerPixel, -25.f, 35.f);
        return;
    }
    const float rate = 3.f / std::max(0.05f, lookReturn);
    look_ *= std::exp(-rate * dt);
    if (glm::length(look_) < 0.05f) look_ = Vec2{0.f};
}

void ChaseCamera::lateUpdate() {
    if (!target) return;
    const float dt = world().time().deltaTime;
    followLook(dt);
    const float targetYaw = yawOf(target->rotation());
    yaw_ = wrap(yaw_ + wrap(targetYaw - yaw_) * (1.f - std::exp(-smoothing * dt)));
    showCab(view_ == View::Cab);
    if (view_ == View::Cab) {
        placeInCab();
    } else {
        place(dt, targetYaw);
    }
    // Buildings fade only for the eye: nothing to fade when nothing is drawn.
    if (world().drawn()) fadeOccluders(dt);
}

void ChaseCamera::showCab(bool shown) {
    if (cabModel && cabModel->activeSelf() != shown) cabModel->setActive(shown);
    if (Camera* cam = get<Camera>()) {
        if (chaseNearClip_ < 0.f) chaseNearClip_ = cam->nearClip;
        cam->nearClip = shown && cabModel ? cabNearClip : chaseNearClip_;
    }
}

// Each building marked as an occluder is asked for an opacity every frame:
// see-through while it hides the bus or crowds the view around it, solid
// again once it does not (and always from the driver's seat).
void ChaseCamera::fadeOccluders(float dt) {
    occludersAge_ += dt;
    if (occludersAge_ > 2.f) {
        // Buildings come and go with the level's objects: looked up again now and then.
        occludersAge_ = 0.f;
        occluders_.clear();
        for (ViewOccluder* o : ViewOccluder::liveIn(world())) occluders_.emplace_back(*o);
    }
    const Camera* cam = get<Camera>();
    const Vec3 eye = object().position();
    const Quat rot = target->rotation();
    const Vec3 body = target->position() + kUp * (0.6f * targetHeight);
    const Vec3 sights[] = {body, body + rot * (kForward * (0.45f * targetLength)),
                           body - rot * (kForward * (0.45f * targetLength))};
    const float within = glm::distance(eye, target->position()) + targetLength;
    for (const Ref<ViewOccluder>& ref : occluders_) {
        ViewOccluder* o = ref.get();
        if (!o) continue;
        float alpha = 1.f;
        if (view_ == View::Chase && cam) {
            bool hides = false;
            for (const Vec3& p : sights) {
                const float run = glm::distance(eye, p);
                const float t = o->entry(eye, (p - eye) / std::max(run, 1e-4f));
                hides = hides || (t >= 0.f && t < run);
            }
            const float cover = viewCover(*cam, viewAspect, *o, within);
            const float share = std::clamp((cover - startCover) / std::max(1e-3f, fullCover - startCover), 0.f, 1.f);
            alpha = hides ? o->fadedAlpha : 1.f - share * (1.f - o->fadedAlpha);
        }
        o->want(alpha);
    }
}

void ChaseCamera::placeInCab() {
    // Fixed to the bus: the seat turns with it, so the windscreen frames the road.
    const Quat rot = target->rotation();
    object().setPosition(target->position() + rot * cabEye);
    const float p = glm::radians(cabPitch + look_.y);
    // The eye sits just ahead of the bus's face: turned much further, the
    // view would look back along the body from outside.
    const float yaw = std::clamp(look_.x, -cabLookLimit, cabLookLimit);
    object().setRotation(lookAlong(along(yawOf(rot) + yaw) * std::cos(p) - kUp * std::sin(p), kUp));
    current_ = distance;  // back out to the full distance when the view returns
}

void ChaseCamera::place(float dt, float targetYaw) {
    const Vec3 at = target->position();
    // The free look swings the camera round the bus.
    const Vec3 back = -along(yaw_ + look_.x);
    // Pull in before anything solid between the target and the spot behind
    // it; a ray each side too, so the camera's width stays clear as well.
    float allowed = distance;
    const Vec2 from = toPlane(at);
    const Vec2 side{back.z, -back.x};
    RayFilter filter;
    filter.ignore = target.get();
    filter.staticOnly = true;
    // The pull-in keeps walls out of the picture; with no picture the camera
    // stays at its distance.
    for (float s : {0.f, -1.f, 1.f}) {
        if (!world().drawn()) break;
        PhysicsWorld& physics = PhysicsWorld::of(world());
        const Vec2 o = side * (s * radius);
        const Vec2 to = from + o + Vec2{back.x, back.z} * (distance + radius);
        if (auto hit = physics.rayCast(from + o, to, filter)) {
            allowed = std::min(allowed, hit->fraction * (distance + radius) - radius);
        }
    }
    allowed = std::max(0.f, allowed);
    current_ = allowed < current_ || dt <= 0.f ? allowed : std::min(allowed, current_ + easeOut * dt);

    const Vec3 pos = at + back * current_ + kUp * height;
    object().setPosition(pos);

    // Look along the heading, a little ahead into the turn, pitched to hold
    // both the bus's tail and the road past its nose.
    const float lead = wrap(targetYaw - yaw_) * turnLead;
    const float lookYaw = yaw_ + look_.x + wrap(targetYaw - yaw_) + std::clamp(lead, -15.f, 15.f);
    const float nearRun = std::max(0.5f, current_ - 0.5f * targetLength);
    const float farRun = current_ + 0.5f * targetLength + sightAhead;
    const float farAngle = std::atan2(height, farRun);
    float pitch = 0.5f * (std::atan2(height, nearRun) + farAngle);
    if (Camera* cam = get<Camera>()) {
        // The far road stays inside the top of the view.
        const float halfFov = glm::radians(cam->fieldOfView) * 0.5f;
        pitch = std::min(pitch, farAngle + halfFov * 0.85f);
    }
    pitch += glm::radians(look_.y);
    const Vec3 dir = along(lookYaw) * std::cos(pitch) - kUp * std::sin(pitch);
    object().setRotation(lookAlong(dir, kUp));
}

void MirrorCamera::lateUpdate() {
    // Only its view depends on where it is, and a headless run draws none;
    // it is placed afresh each frame, so nothing is left behind.
    if (!target || !world().drawn()) return;
    const Quat rot = target->rotation();
    const Vec3 pos = target->position() + rot * Vec3{side * offset.x, offset.y, offset.z};
    object().setPosition(pos);
    // Back along the side, turned outward as a real mirror is set.
    const float yaw = yawOf(rot) + 180.f - side * outward;
    const float p = glm::radians(downward);
    object().setRotation(lookAlong(along(yaw) * std::cos(p) - kUp * std::sin(p), kUp));
}

void TopDownCamera::lateUpdate() {
    // As the mirrors: placed afresh each frame for a view that only a drawn
    // world has.
    if (!target || !world().drawn()) return;
    object().setPosition(target->position() + kUp * height);
    const Vec3 up = rotateWithTarget ? flat(target->forward()) : kForward;
    object().setRotation(lookAlong(-kUp, up));
}

VehicleCameras addVehicleCameras(World& world, Object& vehicle) {
    VehicleCameras out;
    VehicleSettings size;
    if (auto* v = vehicle.get<VehicleController>()) size = v->settings;
    {
        Object& o = world.create("ChaseCamera");
        auto& cam = o.add<Camera>();
        cam.isMain = true;
        auto& chase = o.add<ChaseCamera>();
        chase.target = vehicle;
        const ChaseFraming f = chaseFraming(size.length, size.height, chase.sightAhead);
        chase.distance = f.distance;
        chase.height = f.height;
        chase.targetLength = size.length;
        chase.targetHeight = size.height;
        // The driver's eye on the left, at the windscreen: just past its glass,
        // so the body's own parts never fill the view.
        chase.cabEye = {-0.25f * size.width, std::min(size.height - 0.6f, 2.2f), 0.5f * size.length + 0.15f};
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
        // On arms just off the front corners, at the driver's eye.
        m.offset = {size.width * 0.5f + 0.3f, 2.1f, size.length * 0.5f - 0.6f};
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
