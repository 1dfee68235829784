#pragma once
// Draws one mesh with a material, in the object's transform: a unit
// primitive or a made model's mesh. Models are objects with several such
// parts as children.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

enum class Primitive { Box, Cylinder, Plane, Wedge, Sphere };

/// Render layers: a camera draws the layers in its culling mask.
namespace render_layers {
inline constexpr uint32_t Default = 1u << 0;
/// Small props and people: left out of the mirrors' and the mini map's
/// distant view.
inline constexpr uint32_t Detail = 1u << 1;
inline constexpr uint32_t All = ~0u;
}  // namespace render_layers

class MeshRenderer : public Component {
public:
    Primitive mesh = Primitive::Box;
    /// Size of the primitive before the object's scale (metres).
    Vec3 size{1.f};
    MaterialRef material;
    /// A made model's mesh, drawn in place of `mesh` when set (at `size`,
    /// which models leave at 1).
    MeshRef geometry;
    /// Metres from the eye beyond which it is not drawn (0: as far as the
    /// camera sees): the level of detail of small parts.
    float drawDistance = 0.f;
    /// A simpler mesh of the same model part (made models only), drawn in
    /// place of `geometry` where the part is more than `coarseBeyond` metres
    /// from the eye, or beyond the view's own `Camera::coarseBeyond`.
    MeshRef coarse;
    float coarseBeyond = 1e9f;
    /// A flat part seen from its front only (its object's +z), laid on
    /// something opaque: a view whose eye is behind its plane leaves it out.
    bool frontOnly = false;
    /// A skinned mesh's pose: each joint's matrix from the rest pose into the
    /// mesh's space (a SkinPose keeps it); empty draws the mesh as it rests.
    std::vector<Mat4> joints;
    /// Throws a shadow (ground cover made as a model does not: it would only
    /// shade itself).
    bool castsShadow = true;
    /// One of render_layers (a single bit).
    uint32_t layer = render_layers::Default;

protected:
    // Tell the world's renderer list (culling.h) that it must be found again.
    void onEnable() override;
    void onDisable() override;
    void onDestroyComponent() override;
};

}  // namespace engine
