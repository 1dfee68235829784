#include "engine/render/shader_variant.h"

#include "engine/render/material.h"

namespace engine {

uint8_t shaderVariantOf(const Material* material, bool texturesOn, bool shadowsOn, bool skinned) {
    uint8_t v = skinned ? kSkinned : 0;
    // No material reads as plain magenta: lit and shadowed like any surface.
    if (!material) return static_cast<uint8_t>(v | (shadowsOn ? kShadowed : 0));
    const bool glows = material->emissive.r > 0.f || material->emissive.g > 0.f || material->emissive.b > 0.f;
    if (texturesOn && material->texture != SurfaceTexture::None) v |= kTextured;
    // Unlit surfaces take the glowing ones' build, shadow map and all: the
    // light they would read is thrown away, but a software driver keeps a
    // megabyte or two for every build a frame uses.
    if (shadowsOn) v |= kShadowed;
    if (material->unlit || glows) v |= kEmissive;
    return v;
}

}  // namespace engine
