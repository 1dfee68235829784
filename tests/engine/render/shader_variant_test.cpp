// Which build of the model shader each kind of material is drawn with.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/shader_variant.h"

using namespace engine;

// Runs every row through shaderVariantOf and compares the whole bit set, so a feature bit too many
// fails as surely as one missing.
TEST(ShaderVariant, EachMaterialGetsOnlyTheFeaturesItUses) {
    struct Case {
        const char* label;
        SurfaceTexture texture = SurfaceTexture::None;
        bool unlit = false;
        Color emissive = colors::black;
        bool texturesOn = true, shadowsOn = true;
        uint8_t variant;
    };
    // The texture bit needs both a texture and textures switched on. The emissive bit comes from a
    // glowing colour or from unlit, even when the emissive colour is black.
    const Case cases[] = {
        {"plain paint at full quality", SurfaceTexture::None, false, colors::black, true, true, kShadowed},
        {"asphalt at full quality", SurfaceTexture::Asphalt, false, colors::black, true, true, kTextured | kShadowed},
        {"asphalt with textures off", SurfaceTexture::Asphalt, false, colors::black, false, true, kShadowed},
        {"asphalt without a shadow map", SurfaceTexture::Asphalt, false, colors::black, true, false, kTextured},
        {"a lit brake light", SurfaceTexture::None, false, Color{0.8f, 0.f, 0.f, 1.f}, true, true, kShadowed | kEmissive},
        {"an unlit screen shares the glowing build", SurfaceTexture::None, true, colors::black, true, true, kShadowed | kEmissive},
        {"an unlit screen without a shadow map", SurfaceTexture::None, true, colors::black, true, false, kEmissive},
        {"a plain box with everything off", SurfaceTexture::None, false, colors::black, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh material for each row, so nothing carries over from the one before.
        Material m;
        m.texture = c.texture;
        m.unlit = c.unlit;
        m.emissive = c.emissive;
        EXPECT_EQ(shaderVariantOf(&m, c.texturesOn, c.shadowsOn), c.variant);
        // Skinning adds its own bit and leaves the others alone: the plain box with everything off
        // becomes just kSkinned.
        EXPECT_EQ(shaderVariantOf(&m, c.texturesOn, c.shadowsOn, true), c.variant | kSkinned);
    }
}
