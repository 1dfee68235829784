#pragma once
// Decodes a downloaded picture into a sprite's RGBA pixels. Only what
// checkPicture takes (PNG or JPEG within the size limit) and what fits the
// picture budget reaches a decoder, and then only the decoder of that
// format. Safe to call off the main thread: it touches no window, renderer
// or texture.
#include <functional>
#include <string>

#include "engine/net/picture_budget.h"
#include "engine/ui/sprite.h"

namespace engine::net {

/// A new sprite with the picture's pixels, or nullptr when the bytes are
/// refused or do not decode (error says why). A decode past the budget's
/// CPU time, or once `stop` answers true, gives up.
SpriteRef decodeImage(const std::string& bytes, std::string name, std::string* error = nullptr,
                      const PictureBudget& budget = {}, const std::function<bool()>& stop = {});

/// Frees what the decoders keep for the calling thread (SDL's error text,
/// which SDL frees by itself only on threads it started). For a worker
/// thread of ours that is done decoding; never the main thread's.
void releaseDecoderThread();

}  // namespace engine::net
