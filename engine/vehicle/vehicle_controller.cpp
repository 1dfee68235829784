#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/vehicle/raised_surface.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// Below this the engine's pull tapers to nothing, so the speed settles at the cap.
constexpr float kTaperWindow = 0.5f;  // m/s
// Slabs are static scenery: looked up again now and then, not every step.
constexpr float kSurfaceRefresh = 2.f;     // s between looks at the slabs near the bus
// Slabs within this of the bus's centre are the near ones, looked at again
// once the bus has gone kSurfaceMove: its wheels never reach past them.
constexpr float kSurfaceReach = 40.f;  // m
constexpr float kSurfaceMove = 20.f;   // m

Vec2 heading(float yawDeg) {
    const float r = glm::radians(yawDeg);
    return {std::sin(r), std::cos(r)};
}
}  // namespace

Body* VehicleController::body() const { return get<Body>(); }

void VehicleController::awake() {
    if (!get<Body>()) {
        BodyDef def;
        def.mass = settings.mass;
        def.angularDamping = 2.f;
        def.allowSleep = false;
        def.bullet = true;
        object().add<Body>(def);
    }
    if (!get<Collider>()) {
        ColliderDef d = Collider::box({settings.width, settings.length});
        d.friction = 0.3f;
        d.restitution = 0.05f;
        object().add<Collider>(d);
    }
}

float VehicleController::speed() const {
    Body* b = body();
    return b ? glm::length(b->velocity()) * kKmh : 0.f;
}

float VehicleController::forwardSpeed() const {
    Body* b = body();
    return b ? glm::dot(b->velocity(), heading(b->yaw())) : 0.f;
}

// A gear's band runs from the shift point below it to the one above it.
namespace {
float bandLow(const VehicleSettings& s, int g) { return g <= 1 ? 0.f : s.shiftUp[size_t(g - 2)]; }
float bandHigh(const VehicleSettings& s, int g) { return g >= 3 ? 1.f : s.shiftUp[size_t(g - 1)]; }
}  // namespace

int VehicleController::gearFor(const VehicleSettings& s, int current, float speedKmh, float topKmh) {
    const float u = speedKmh / std::max(1.f, topKmh);
    int g = std::clamp(current, 1, 3);
    while (g < 3 && u >= bandHigh(s, g)) ++g;
    while (g > 1 && u < bandLow(s, g) - s.shiftDownMargin) --g;
    return g;
}

float VehicleController::pullAt(const VehicleSettings& s, int g, float speedKmh, float topKmh) {
    g = std::clamp(g, 1, 3);
    const float lo = bandLow(s, g), hi = bandHigh(s, g);
    const float r = std::clamp((speedKmh / std::max(1.f, topKmh) - lo) / std::max(0.05f, hi - lo), 0.f, 1.f);
    // The engine's torque: full low in the band, a fifth less at its top.
    const float torque = 1.f - 0.2f * r * r;
    return s.engineForce * s.gearPull[size_t(g - 1)] * torque;
}

const char* VehicleController::gearLetter() const {
    if (!engineRunning_) return "N";
    if (gear() == Gear::Reverse) return "R";
    static const char* const kNumbers[] = {"1", "2", "3"};
    return kNumbers[std::clamp(gearNumber_, 1, 3) - 1];
}

void VehicleController::setThrottleInput(float throttle) { control.throttle = std::clamp(throttle, 0.f, 1.f); }

void VehicleController::fixedUpdate() {
    if (control.toggleEngine) {
        control.toggleEngine = false;
        toggleEngine();
    }
    Body* b = body();
    if (!b) return;
    const float dt = world().time().fixedDeltaTime * world().time().timeScale;
    if (dt <= 0.f) return;

    const Vec2 fwd = heading(b->yaw());
    const Vec2 right{fwd.y, -fwd.x};
    const Vec2 v = b->velocity();
    const float vf = glm::dot(v, fwd);
    const float vl = glm::dot(v, right);
    const float m = b->mass();
    const float throttle = std::clamp(control.throttle, 0.f, 1.f);
    const float dir = gear() == Gear::Drive ? 1.f : -1.f;
    const float cap = std::max(0.f, (gear() == Gear::Drive ? maxSpeed_ : std::min(maxSpeed_, settings.reverseMaxSpeed)) / kKmh);

    // Along the heading: engine, then everything that slows the bus down.
    float dvf = 0.f;
    const float along = vf * dir;  // speed in the chosen direction
    const float topKmh = std::max(1.f, maxSpeed_);
    gearNumber_ = gear() == Gear::Reverse ? 1 : gearFor(settings, gearNumber_, std::max(0.f, along) * kKmh, topKmh);
    {
        const float lo = bandLow(settings, gearNumber_), hi = bandHigh(settings, gearNumber_);
        revs_ = std::clamp((std::abs(vf) * kKmh / topKmh - lo) / std::max(0.05f, hi - lo), 0.f, 1.f);
        if (gear() == Gear::Reverse) revs_ = std::clamp(std::abs(vf) / std::max(0.1f, cap), 0.f, 1.f);
    }
    if (engineRunning_ && throttle > 0.f) {
        const float taper = std::clamp((cap - along) / kTaperWindow, 0.f, 1.f);
        const float pull = pullAt(settings, gearNumber_, std::max(0.f, along) * kKmh, topKmh);
        dvf += dir * pull * throttle * taper / m * dt;
    }
    // The brake builds up over a moment and lets go a little quicker.
    const float pedal = std::clamp(control.brake, 0.f, 1.f);
    const float rate = dt / std::max(1e-3f, pedal > appliedBrake_ ? settings.brakeBuildUp : settings.brakeRelease);
    appliedBrake_ += std::clamp(pedal - appliedBrake_, -rate, rate);
    const float brakeDecel = appliedBrake_ * brakeTorque_ * kBrakeDecelerationPerTorque * (kBrakeReferenceMass / std::max(1.f, m));
    // Off the throttle a running engine holds the bus back, more the faster it turns.
    const float engineBrake = engineRunning_ && throttle <= 0.f
                                  ? settings.engineBraking + settings.engineBrakingPerSpeed * std::abs(vf)
                                  : 0.f;
    float next = vf + dvf;
    const float kerbDrag = kerbs(next, dt);
    const float slowing = (brakeDecel + engineBrake + kerbDrag + settings.rollingResistance * kGravity +
                           settings.airDrag * vf * vf / m) * dt;
    // Resistances stop the bus; they never push it backwards.
    if (next > 0.f) next = std::max(0.f, next - slowing);
    else if (next < 0.f) next = std::min(0.f, next + slowing);
    // The cap in the chosen direction holds even when running downhill of a push.
    if (next * dir > cap && engineRunning_ && throttle > 0.f) next = cap * dir;

    // Steering: a bicycle model whose lock narrows with speed.
    const float speedRef = std::max(maxSpeed_ / kKmh, 1.f);
    const float t = std::clamp(std::abs(next) / speedRef, 0.f, 1.f);
    const float lock = settings.maxSteerAngle + (settings.highSpeedSteerAngle - settings.maxSteerAngle) * t;
    const float steerAngle = glm::radians(std::clamp(control.steer, -1.f, 1.f) * lock);
    const float yawRate = glm::degrees(next / settings.wheelbase * std::tan(steerAngle));
    const float w = b->angularVelocity();
    const float nextYawRate = w + (yawRate - w) * std::min(1.f, 10.f * dt);
    b->setAngularVelocity(nextYawRate);

    // Sideways: the rear axle does not slide, so the bus pivots on it and its
    // middle swings out with the turn; the tyres kill any other slip quickly.
    // That is what lets a driver walk a bus sideways into a bay.
    const float pivotSwing = glm::radians(nextYawRate) * settings.wheelbase * 0.5f;
    const float nextLateral = pivotSwing + (vl - pivotSwing) * (1.f - std::min(1.f, settings.lateralGrip * dt));
    b->setVelocity(fwd * next + right * nextLateral);
}

void VehicleController::refreshSurfaces(const Vec2& centre) {
    surfacesAge_ = 0.f;
    surfacesCentre_ = centre;
    surfaces_.clear();
    // The world keeps its slabs in one list: no walk through the scene.
    for (const auto& s : SlabIndex::of(world()).all()) {
        const Vec3 p = s->object().position();
        const float radius = 0.5f * glm::length(s->size);
        if (glm::length(Vec2{p.x, p.z} - centre) - radius <= kSurfaceReach) surfaces_.push_back(s);
    }
}

float VehicleController::kerbs(float& speed, float dt) {
    Body* b = body();
    const Vec2 centre = b->position2();
    surfacesAge_ += dt;
    if (surfacesAge_ > kSurfaceRefresh || glm::length(centre - surfacesCentre_) > kSurfaceMove) {
        refreshSurfaces(centre);
    }
    if (surfaces_.empty()) return 0.f;
    std::vector<const RaisedSurface*> live;
    live.reserve(surfaces_.size());
    for (const auto& s : surfaces_) {
        if (s && s->object().activeInHierarchy()) live.push_back(s.get());
    }
    const Vec2 fwd = heading(b->yaw());
    const Vec2 right{fwd.y, -fwd.x};
    const float halfTrack = std::max(0.5f, settings.width * 0.5f - 0.3f);
    const float halfBase = settings.wheelbase * 0.5f;
    const Vec2 corners[4] = {{-halfTrack, halfBase}, {halfTrack, halfBase}, {-halfTrack, -halfBase}, {halfTrack, -halfBase}};
    float drag = 0.f;
    float onSlab = 0.f;
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel& w = wheels_[i];
        w.local = corners[i];
        const SurfaceUnder under = surfaceUnder(live, centre + right * w.local.x + fwd * w.local.y);
        if (under.height > w.height + 0.01f) {
            if (!w.climbing) {
                // The bump: the tyre meets the kerb's face.
                const float bump = settings.kerbBumpSpeed / kKmh;
                const float a = std::abs(speed);
                if (a > bump) speed = std::copysign(bump + 0.5f * (a - bump), speed);
                w.climbing = true;
            }
            // Pushing the wheel up the kerb until it is on top.
            drag += settings.kerbClimbDrag * (under.height / 0.15f);
            if (under.depth >= settings.kerbClimb) {
                w.height = under.height;
                w.climbing = false;
            }
        } else {
            if (under.height < w.height - 0.01f) speed *= 0.9f;  // dropping off the kerb
            w.height = under.height;
            w.climbing = false;
        }
        if (w.height > 0.f) onSlab += 0.25f;
    }
    return drag + onSlab * settings.slabResistance * kGravity;
}

float VehicleController::rideHeight() const {
    float sum = 0.f;
    for (const Wheel& w : wheels_) sum += w.height;
    return sum / static_cast<float>(wheels_.size());
}

void VehicleController::update() {
    Object* c = chassis.get();
    if (!c) return;
    // Lift and tilt the body on its wheels: pitch from front to rear, roll across.
    const float front = 0.5f * (wheels_[0].height + wheels_[1].height);
    const float rear = 0.5f * (wheels_[2].height + wheels_[3].height);
    const float left = 0.5f * (wheels_[0].height + wheels_[2].height);
    const float rightSide = 0.5f * (wheels_[1].height + wheels_[3].height);
    const float base = std::max(1.f, settings.wheelbase);
    const float track = std::max(1.f, settings.width - 0.6f);
    const float pitch = -glm::degrees(std::atan2(front - rear, base));
    const float roll = glm::degrees(std::atan2(rightSide - left, track));
    const Vec3 pose{pitch, rideHeight(), roll};
    if (pose == chassisPose_) return;  // flat on the road most of the time: leave the parts be
    chassisPose_ = pose;
    c->setLocalPosition({0.f, pose.y, 0.f});
    c->setLocalEulerAngles({pose.x, 0.f, pose.z});
}

void VehicleController::onCollisionEnter(const Collision& collision) {
    if (collision.relativeSpeed >= minCollisionForce) crash();
}

void VehicleController::simulateImpacts(int n) {
    for (int i = 0; i < n; ++i) crash();
}

void VehicleController::crash() {
    ++crashes_;
    if (crashClip) {
        if (auto* audio = get<AudioSource>()) audio->playOneShot(crashClip);
    }
    if (onCrash) onCrash();
}

}  // namespace engine
