#pragma once
// Which build of the model shader a batch is drawn with. Each feature is
// compiled in or out rather than switched by a uniform: a software
// rasteriser runs both sides of a branch, so a texture or shadow lookup
// that is switched off still costs its full price.
#include <cstdint>

namespace engine {

struct Material;

enum ShaderFeature : uint8_t {
    /// Samples the generated surface textures.
    kTextured = 1u << 0,
    /// Reads the shadow map.
    kShadowed = 1u << 1,
    /// Bends the mesh by its joints (see the vertex layout in gl_scene.h).
    kSkinned = 1u << 2,
    /// Adds the material's glow, or skips the light for unlit surfaces.
    kEmissive = 1u << 3,
};

/// Every combination of the features above.
constexpr int kShaderVariants = 16;

/// The features a batch of this material needs this frame: textures only
/// where the material has one and they are on, shadows wherever the frame
/// has a shadow map (an unlit surface shares the glowing ones' build).
uint8_t shaderVariantOf(const Material* material, bool texturesOn, bool shadowsOn, bool skinned = false);

}  // namespace engine
