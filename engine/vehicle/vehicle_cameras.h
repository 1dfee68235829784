#pragma once
// Cameras around a vehicle: a chase camera that follows smoothly, mirror
// cameras looking back along the sides, and a top-down mini camera.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/vehicle/view_occluder.h"

namespace engine {

class Camera;

/// How far behind and how high a chase camera sits for a vehicle of this
/// length and roof height, so that the road `sightAhead` metres past the
/// nose shows over the roof.
struct ChaseFraming {
    float distance = 14.f;
    float height = 5.f;
};
ChaseFraming chaseFraming(float length, float roofHeight, float sightAhead = 30.f);

/// Follows behind and above the target, easing toward its heading and
/// looking a little into turns. It never sits inside a solid collider of the
/// scenery: a ray cast from the target pulls it in, and it eases back out.
/// A building marked as a ViewOccluder fades while it stands between the
/// camera and the target or fills much of the view near the target.
/// The camera action (C) takes it to the driver's seat and back.
class ChaseCamera : public Behaviour {
public:
    enum class View { Chase, Cab };
    Ref<Object> target;
    float distance = 14.f;  // m behind the target's centre
    float height = 5.f;     // m above the ground
    float targetLength = 12.f;  // m, the vehicle framed
    float targetHeight = 3.2f;  // m, its roof
    float sightAhead = 30.f;    // m of road past the nose kept in view
    float smoothing = 3.f;      // per second: how fast it swings round behind
    float turnLead = 0.6f;      // share of the lag it looks ahead into a turn
    float radius = 0.5f;        // m kept clear of walls
    float easeOut = 6.f;        // m/s back out once the way is clear
    /// The driver's eye, from the target's centre (x right, y up, z forward).
    Vec3 cabEye{-0.6f, 2.1f, 4.8f};
    float cabPitch = 5.f;  // degrees down: the dashboard's edge and the road past it in view
    /// The cab seen from the driver's seat (dashboard, wheel, pillars): shown
    /// only in the cab view. May be null.
    Ref<Object> cabModel;
    float cabNearClip = 0.08f;  // m: the dashboard is close to the eye
    float cabLookLimit = 55.f;  // degrees the free look turns the head either way in the cab
    /// The width of the view over its height, for the occluders' cover.
    float viewAspect = 16.f / 9.f;
    /// A building that fills this share of the view, no farther than a
    /// bus's length past the target, starts to fade, and is faded through
    /// at `fullCover`.
    float startCover = 0.1f;
    float fullCover = 0.2f;
    /// Free look: a drag on the open view turns the view round the target
    /// (degrees per canvas pixel); let go, it eases back within about `lookReturn` s.
    float lookPerPixel = 0.3f;
    float lookReturn = 0.35f;
    /// Turns of the view now, from the free look (degrees; yaw right, pitch down).
    Vec2 lookOffset() const { return look_; }
    /// Jumps to the target's pose now (level start, respawn).
    void snap();
    /// Chase, then the driver's seat, then chase again.
    void cycleView() { view_ = view_ == View::Chase ? View::Cab : View::Chase; }
    View view() const { return view_; }
    /// Distance behind the target now, after any pull-in.
    float currentDistance() const { return current_; }

protected:
    void awake() override;
    void start() override { snap(); }
    void lateUpdate() override;

private:
    /// `targetYaw`: the target's heading now.
    void place(float dt, float targetYaw);
    void placeInCab();
    void followLook(float dt);
    void fadeOccluders(float dt);
    void showCab(bool shown);
    View view_ = View::Chase;
    float yaw_ = 0.f;  // the heading it swings along
    float current_ = 14.f;
    Vec2 look_{0.f};      // the free look's yaw and pitch, degrees
    bool dragging_ = false;
    Vec2 grabbed_{0.f};   // the look when the drag began
    std::vector<Ref<ViewOccluder>> occluders_;
    float occludersAge_ = 1e9f;  // s since the scene's occluders were looked up
    float chaseNearClip_ = -1.f;
};

/// Rides on the target's side and looks back along it. side -1 left, +1 right.
class MirrorCamera : public Behaviour {
public:
    Ref<Object> target;
    float side = 1.f;
    Vec3 offset{1.5f, 2.1f, 4.f};  // x outward, y up, z forward from the target's centre
    /// Degrees turned away from the body: the bus's own side keeps to the
    /// inner edge of the view, well under a quarter of it.
    float outward = 24.f;
    float downward = 4.f;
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

/// Creates the four cameras as root objects following `vehicle`, framed for
/// its VehicleController's size when it has one; the chase camera is the main
/// one, the mirrors and the mini camera are small viewports.
VehicleCameras addVehicleCameras(World& world, Object& vehicle);

}  // namespace engine
