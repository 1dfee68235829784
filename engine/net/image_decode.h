#pragma once
// Decodes a downloaded picture (any format SDL2_image reads) into a sprite's
// RGBA pixels.
#include <string>

#include "engine/ui/sprite.h"

namespace engine::net {

/// A new sprite with the picture's pixels, or nullptr when the bytes do not
/// decode (error says why).
SpriteRef decodeImage(const std::string& bytes, std::string name, std::string* error = nullptr);

}  // namespace engine::net
