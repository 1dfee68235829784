#pragma once
// A heavy bus's controller: top-down dynamics on the dynamic Body of its
// object. Each physics step it reads `control` and applies engine force,
// brakes, rolling resistance, lateral grip and steering. A collision whose
// impact speed reaches `minCollisionForce` plays the crash clip and calls
// `onCrash` once.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/vehicle/vehicle_control.h"

namespace engine {

class Body;
class AudioSource;

enum class Gear { Drive, Reverse };

/// Shape and handling of a vehicle; the defaults are a 12 t city bus.
struct VehicleSettings {
    float mass = 12000.f;        // kg
    float length = 12.f;         // m
    float width = 2.5f;          // m
    float wheelbase = 6.f;       // m, front to rear axle
    float engineForce = 24000.f; // N at full throttle: about 2 m/s^2 for a 12 t bus
    float reverseMaxSpeed = 15.f;  // km/h
    float maxSteerAngle = 35.f;    // degrees at standstill
    float highSpeedSteerAngle = 8.f;  // degrees at the top speed
    float rollingResistance = 0.012f; // fraction of the weight
    float airDrag = 4.f;              // N per (m/s)^2
    float lateralGrip = 8.f;          // per second: how fast sideways slip is killed
};

/// Brake deceleration per unit of brake torque, m/s^2 at full pedal: 500
/// gives 2.6 m/s^2, which with rolling resistance and drag stops a bus from
/// 50 km/h in about 35 m. Deceleration grows linearly with the torque.
inline constexpr float kBrakeDecelerationPerTorque = 0.0052f;
/// Default impact speed (m/s, about 11 km/h) at which a hit counts as a crash.
inline constexpr float kDefaultMinCollisionForce = 3.f;

class VehicleController : public Behaviour {
public:
    VehicleSettings settings;
    /// Filled by the player's input, an autopilot or a script.
    VehicleControl control;
    /// Impact speed (m/s) from which a collision is a crash.
    float minCollisionForce = kDefaultMinCollisionForce;
    /// Called once per crash (the game lowers the passengers' happiness).
    std::function<void()> onCrash;
    /// Played on the object's AudioSource at each crash (may be null).
    ClipRef crashClip;

    // The operations the game uses
    void setMaxSpeed(float kmh) { maxSpeed_ = kmh; }
    float maxSpeed() const { return maxSpeed_; }
    void setBrakeTorque(float torque) { brakeTorque_ = torque; }
    float brakeTorque() const { return brakeTorque_; }
    /// Current speed in km/h, never negative.
    float speed() const;
    bool engineRunning() const { return engineRunning_; }
    void setEngineRunning(bool running) { engineRunning_ = running; }
    void startEngine() { engineRunning_ = true; }
    void stopEngine() { engineRunning_ = false; }
    void toggleEngine() { engineRunning_ = !engineRunning_; }
    void setThrottleInput(float throttle);
    float throttleInput() const { return control.throttle; }

    Gear gear() const { return control.gearLever < 0.5f ? Gear::Drive : Gear::Reverse; }
    /// Signed speed along the vehicle's forward axis, m/s.
    float forwardSpeed() const;
    /// Acts as if n impacts above the threshold happened (test console).
    void simulateImpacts(int n);
    int crashCount() const { return crashes_; }

    /// The body (created in awake when the object has none).
    Body* body() const;

protected:
    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void crash();

    float maxSpeed_ = 50.f;
    float brakeTorque_ = 500.f;
    bool engineRunning_ = true;
    int crashes_ = 0;
};

}  // namespace engine
