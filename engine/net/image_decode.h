#pragma once
// Decodes a downloaded picture into a sprite's RGBA pixels. Only what
// checkPicture takes (PNG or JPEG within the size limit) reaches a decoder,
// and then only the decoder of that format. Safe to call off the main
// thread: it touches no window, renderer or texture.
#include <string>

#include "engine/ui/sprite.h"

namespace engine::net {

/// A new sprite with the picture's pixels, or nullptr when the bytes are
/// refused or do not decode (error says why).
SpriteRef decodeImage(const std::string& bytes, std::string name, std::string* error = nullptr);

}  // namespace engine::net
