#pragma once
// Which models a camera sees: a bounding sphere per model against the
// camera's frustum (near to far clip, capped by opaque fog), its culling
// mask and its detail distance. Objects inactive in the hierarchy never get
// here: the world hands out only active renderers.
#include <array>
#include <vector>

#include "engine/core/kept_list.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class Camera;
class MeshRenderer;
class World;

/// Six planes (x, y, z normal inward, w offset) of a view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;
    static Frustum fromViewProjection(const Mat4& viewProj);
    /// True unless the sphere lies wholly outside one plane.
    bool intersects(const Vec3& centre, float radius) const;
};

/// A model's world transform and bounds, gathered once a frame.
struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1.f};  // object's world matrix times the mesh size
    Vec3 centre{0.f};
    float radius = 0.f;
    /// Half the size of its world box along each world axis.
    Vec3 half{0.f};
};

/// The world's renderers, kept.
using RendererList = KeptList<MeshRenderer>;

/// Every active, enabled renderer with its world matrix and bounds.
std::vector<DrawItem> gatherDrawItems(World& world);

/// What one camera needs to cull: its frustum, eye and limits.
struct CullView {
    Frustum frustum;
    Vec3 eye{0.f};
    uint32_t mask = ~0u;
    float detailDistance = 1e9f;
    float farDistance = 1e9f;
    float coarseBeyond = 1e9f;
    /// The view's axes across and up the picture and into it, and how many
    /// pixels a metre covers one metre ahead: with `smallestPixels`, what is
    /// narrower than that on the picture is not drawn.
    Vec3 right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f}, ahead{0.f, 0.f, 1.f};
    float pixelsPerMetre = 0.f;
    float smallestPixels = 0.f;
};

/// The view of a camera drawn at the given aspect; `fogEnd` (> 0) caps the
/// far clip where the fog is opaque; `heightPixels` is the picture's height
/// (0: unknown, nothing left out for being small).
CullView cullViewOf(const Camera& camera, float aspect, float fogEnd = 0.f, int heightPixels = 0);
/// Projection of the camera with its far clip capped the same way.
Mat4 cappedProjection(const Camera& camera, float aspect, float fogEnd);

bool isVisible(const DrawItem& item, const CullView& view);
/// The mesh the view draws the item with: its coarse one when all of the
/// item is past the nearer of its own switch and the view's.
const MeshRef& meshFor(const DrawItem& item, const CullView& view);

}  // namespace engine
