#pragma once
// Cameras around a vehicle: a chase camera that follows smoothly, mirror
// cameras looking back along the sides, and a top-down mini camera.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;

/// Follows behind and above the target, easing toward its heading.
class ChaseCamera : public Behaviour {
public:
    Ref<Object> target;
    float distance = 14.f;  // m behind
    float height = 5.f;     // m above
    float lookAhead = 4.f;  // m ahead of the target that the camera looks at
    float smoothing = 4.f;  // per second; higher follows more tightly
    /// Jumps to the target's pose now (level start, respawn).
    void snap();

protected:
    void start() override { snap(); }
    void lateUpdate() override;
};

/// Rides on the target's side and looks back along it. side -1 left, +1 right.
class MirrorCamera : public Behaviour {
public:
    Ref<Object> target;
    float side = 1.f;
    Vec3 offset{1.4f, 2.2f, 4.f};  // x outward, y up, z forward from the target's centre
protected:
    void lateUpdate() override;
};

/// Looks straight down on the target from `height`, heading up on screen.
class TopDownCamera : public Behaviour {
public:
    Ref<Object> target;
    float height = 60.f;
    bool rotateWithTarget = true;
protected:
    void lateUpdate() override;
};

struct VehicleCameras {
    Camera* chase = nullptr;
    Camera* mirrorLeft = nullptr;
    Camera* mirrorRight = nullptr;
    Camera* mini = nullptr;
};

/// Creates the four cameras as root objects following `vehicle`; the chase
/// camera is the main one, the mirrors and the mini camera are small viewports.
VehicleCameras addVehicleCameras(World& world, Object& vehicle);

}  // namespace engine
