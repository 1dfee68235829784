#pragma once
// Surface textures made at start-up (no image files): asphalt grain, kerb
// stones, pavement slabs, grass, building façades with window grids and
// shop fronts. The renderer maps them in world space, so a texture keeps its
// scale on a model of any size. Colour is rgb; alpha says how much of the
// material's colour tints the texel (1: wall tinted, 0: glass as drawn).
#include <cstdint>
#include <vector>

namespace engine {

enum class SurfaceTexture : uint8_t { None, Asphalt, Kerb, Pavement, Grass, Facade, ShopFront };

inline constexpr int kSurfaceTextureCount = 7;

/// Metres one repeat of the texture covers in the world.
float surfaceTextureTile(SurfaceTexture t);

/// RGBA texels, `size` x `size`, one image per SurfaceTexture in order
/// after None (which is never sampled); tinted texels are centred on 128
/// (the shader doubles them).
std::vector<std::vector<uint8_t>> generateSurfaceTextures(int size);

/// The next mip level of a `size` x `size` RGBA image: each texel the mean
/// of four. Made here because a software driver's own mipmap generation
/// costs more start-up than all the textures together.
std::vector<uint8_t> halveTexture(const std::vector<uint8_t>& rgba, int size);

}  // namespace engine
