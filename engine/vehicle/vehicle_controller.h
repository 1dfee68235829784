#pragma once
// A heavy bus's controller: top-down dynamics on the dynamic Body of its
// object. Each physics step it reads `control` and applies engine force,
// brakes (which build up over a moment, as air brakes do), engine braking
// off the throttle, rolling resistance, kerbs under its wheels, lateral grip
// and steering. A collision whose impact speed reaches `minCollisionForce`
// plays the crash clip and calls `onCrash` once.
#include <array>
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicle/vehicle_control.h"

namespace engine {

class Body;
class AudioSource;
class RaisedSurface;

enum class Gear { Drive, Reverse };

/// Shape and handling of a vehicle; the defaults are a 12 t city bus.
struct VehicleSettings {
    float mass = 12000.f;        // kg
    float length = 12.f;         // m
    float width = 2.5f;          // m
    float wheelbase = 6.f;       // m, front to rear axle
    float engineForce = 24000.f; // N at full throttle in the middle gear: about 2 m/s^2 for a 12 t bus
    // An automatic gearbox: the pull of each gear as a multiple of
    // `engineForce`, and the up-shift points as fractions of the top speed
    // (down-shifts come a little lower, so it never hunts between two).
    std::array<float, 3> gearPull{1.5f, 1.f, 0.7f};
    std::array<float, 2> shiftUp{0.3f, 0.62f};
    float shiftDownMargin = 0.06f;  // of the top speed, below the up-shift point
    float reverseMaxSpeed = 15.f;  // km/h
    float maxSteerAngle = 35.f;    // degrees at standstill
    float highSpeedSteerAngle = 8.f;  // degrees at the top speed
    float height = 3.2f;         // m, roof above the ground (cameras frame it)
    float rollingResistance = 0.015f; // fraction of the weight
    float airDrag = 4.f;              // N per (m/s)^2
    float lateralGrip = 8.f;          // per second: how fast sideways slip is killed
    // Engine braking off the throttle with the engine running, m/s^2: a
    // standing part and a part that grows with speed. With the rolling
    // resistance a bus coasts from 40 km/h to rest in about 17 s.
    float engineBraking = 0.25f;
    float engineBrakingPerSpeed = 0.05f;  // per second (m/s^2 per m/s)
    float brakeBuildUp = 0.3f;  // s from no pressure to the full pedal's
    float brakeRelease = 0.1f;  // s back to none
    // Kerbs: a wheel meeting one takes the bus down to at most this speed...
    float kerbBumpSpeed = 9.f;  // km/h
    // ...keeps half of any speed above it, and climbs against this much
    // deceleration per wheel until it is `kerbClimb` metres onto the slab.
    float kerbClimbDrag = 0.8f;  // m/s^2 per wheel
    float kerbClimb = 0.3f;      // m
    float slabResistance = 0.03f;  // extra rolling resistance on a slab (fraction of the weight)
};

/// Brake deceleration per unit of brake torque, m/s^2 at full pedal, for a
/// 12 t bus (a heavier one stops in proportion later): 500 gives 2.15 m/s^2,
/// which with engine braking, rolling resistance and drag stops a bus from
/// 50 km/h in about 35 m. Deceleration grows linearly with the torque.
inline constexpr float kBrakeDecelerationPerTorque = 0.0043f;
inline constexpr float kBrakeReferenceMass = 12000.f;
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
    /// The visible body, lifted and tilted as the wheels climb kerbs (may be null).
    Ref<Object> chassis;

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
    /// The gearbox's gear, 1 to 3 (reverse has one gear, shown as 1).
    int gearNumber() const { return gearNumber_; }
    /// The letter a dashboard shows: "R" in reverse, else "1".."3"; "N" with the engine off.
    const char* gearLetter() const;
    /// Engine revs in the gear it is in, 0 idle .. 1 the shift point.
    float engineRevs() const { return revs_; }
    /// The engine's pull at full throttle (N) at `speedKmh` in gear `gearNumber`
    /// for a bus whose top speed is `topKmh`: strong low in a gear's band, easing
    /// toward its top.
    static float pullAt(const VehicleSettings& s, int gearNumber, float speedKmh, float topKmh);
    /// The gear the gearbox picks at `speedKmh`, coming from `current`.
    static int gearFor(const VehicleSettings& s, int current, float speedKmh, float topKmh);
    /// Signed speed along the vehicle's forward axis, m/s.
    float forwardSpeed() const;
    /// Acts as if n impacts above the threshold happened (test console).
    void simulateImpacts(int n);
    int crashCount() const { return crashes_; }
    /// Brake pressure now, 0..1: follows the pedal over `brakeBuildUp`.
    float appliedBrake() const { return appliedBrake_; }
    bool brakeLightsOn() const { return appliedBrake_ > 0.05f; }
    /// Height of the ground under the wheels, metres (0 on the road).
    float rideHeight() const;

    /// The body (created in awake when the object has none).
    Body* body() const;

protected:
    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void crash();
    /// Wheels against the kerbs under them: returns the extra slowing (m/s^2)
    /// and may cut `speed` (m/s, signed) for a bump.
    float kerbs(float& speed, float dt);
    /// The slabs near `centre` out of all the world's (looked up again now and then).
    void refreshSurfaces(const Vec2& centre);

    struct Wheel {
        Vec2 local;          // (x, z) from the centre
        float height = 0.f;  // metres it stands on
        bool climbing = false;
    };
    std::array<Wheel, 4> wheels_{};
    std::vector<Ref<RaisedSurface>> surfaces_;     // those near surfacesCentre_
    float surfacesAge_ = 1e9f;
    Vec2 surfacesCentre_{0.f};
    float appliedBrake_ = 0.f;
    Vec3 chassisPose_{0.f};  // pitch, lift, roll last given to the chassis

    int gearNumber_ = 1;
    float revs_ = 0.f;
    float maxSpeed_ = 50.f;
    float brakeTorque_ = 500.f;
    bool engineRunning_ = true;
    int crashes_ = 0;
};

}  // namespace engine
