#pragma once
// A perspective camera: the object's forward axis is the view direction.
// Cameras draw in depth order into their viewport (fractions of the screen).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

struct Viewport {
    float x = 0.f, y = 0.f, w = 1.f, h = 1.f;  // fractions of the screen, origin bottom left
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1500.f;
    Viewport viewport;
    int depth = 0;
    Color clearColor = Color::rgb(135, 190, 235);
    bool clearDepthOnly = false;
    /// The main camera (the one the waypoint indicators project with).
    bool isMain = false;
    /// A mirror view is drawn flipped left to right.
    bool mirrored = false;
    /// Render layers this camera draws (see render_layers).
    uint32_t cullingMask = ~0u;
    /// Models on the Detail layer farther than this are left out.
    float detailDistance = 1e9f;
    /// Models with a coarse mesh show it beyond this many metres, if their
    /// own switch is farther: small views gain nothing from the fine one.
    float coarseBeyond = 1e9f;
    /// Parts whose box, seen from the camera, is narrower than this many of
    /// the view's pixels across are left out (0: none is): in a small view
    /// a door leaf seen edge on, or a display seen from above, is no pixel.
    float smallestPixels = 0.f;
    /// Redrawn every Nth frame only (1: every frame); in between the view
    /// shows the picture it drew last. For small side views like mirrors.
    int refreshInterval = 1;

    /// Projects a world point: x, y in screen pixels (origin bottom left) of a
    /// screen of the given size, z the depth in front of the camera (negative
    /// behind it).
    Vec3 worldToScreen(const Vec3& world, float screenWidth, float screenHeight) const;
    Mat4 view() const;
    Mat4 projection(float aspect) const;

    /// The world's live main camera, the one that has been so longest; nullptr
    /// when there is none. Kept as cameras come and go: no walk through the scene.
    static Camera* liveMain(World& world);

protected:
    void onEnable() override;
    void onDisable() override;
};

/// The live cameras of a world, in the order they came to life.
class CameraIndex : public System {
public:
    std::vector<Camera*> live;
    /// The same cameras in the order of the world's hierarchy (the order
    /// views of one depth are drawn in), found again only after one came or went.
    const std::vector<Camera*>& inHierarchyOrder(const World& world);

private:
    friend class Camera;
    bool stale_ = true;
    std::vector<Camera*> ordered_;
};

}  // namespace engine
