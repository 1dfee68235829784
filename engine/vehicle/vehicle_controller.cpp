#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// Below this the engine's pull tapers to nothing, so the speed settles at the cap.
constexpr float kTaperWindow = 1.f;  // m/s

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
    const float brake = std::clamp(control.brake, 0.f, 1.f);
    const float dir = gear() == Gear::Drive ? 1.f : -1.f;
    const float cap = std::max(0.f, (gear() == Gear::Drive ? maxSpeed_ : std::min(maxSpeed_, settings.reverseMaxSpeed)) / kKmh);

    // Along the heading: engine, then everything that slows the bus down.
    float dvf = 0.f;
    if (engineRunning_ && throttle > 0.f) {
        const float along = vf * dir;  // speed in the chosen direction
        const float pull = std::clamp((cap - along) / kTaperWindow, 0.f, 1.f);
        dvf += dir * settings.engineForce * throttle * pull / m * dt;
    }
    const float slowing = (brake * brakeTorque_ * kBrakeDecelerationPerTorque + settings.rollingResistance * kGravity +
                           settings.airDrag * vf * vf / m) * dt;
    float next = vf + dvf;
    // Resistances stop the bus; they never push it backwards.
    if (next > 0.f) next = std::max(0.f, next - slowing);
    else if (next < 0.f) next = std::min(0.f, next + slowing);
    // The cap in the chosen direction holds even when running downhill of a push.
    if (next * dir > cap && engineRunning_ && throttle > 0.f) next = cap * dir;

    // Sideways: tyres kill most of the slip each step.
    const float nextLateral = vl * (1.f - std::min(1.f, settings.lateralGrip * dt));
    b->setVelocity(fwd * next + right * nextLateral);

    // Steering: a bicycle model whose lock narrows with speed.
    const float speedRef = std::max(maxSpeed_ / kKmh, 1.f);
    const float t = std::clamp(std::abs(next) / speedRef, 0.f, 1.f);
    const float lock = settings.maxSteerAngle + (settings.highSpeedSteerAngle - settings.maxSteerAngle) * t;
    const float steerAngle = glm::radians(std::clamp(control.steer, -1.f, 1.f) * lock);
    const float yawRate = glm::degrees(next / settings.wheelbase * std::tan(steerAngle));
    const float w = b->angularVelocity();
    b->setAngularVelocity(w + (yawRate - w) * std::min(1.f, 10.f * dt));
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
