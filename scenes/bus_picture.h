#pragma once
// The bus picture of the splash and loading screens: a side view of the
// yellow city bus painted at the pixel size it is shown, so it stays crisp
// where a scaled-up icon would blur.
#include "engine/ui/sprite.h"

namespace scenes {

/// A side view facing right, `width` x `height` pixels (about 5:2), with a
/// clear background.
engine::SpriteRef busPicture(int width, int height);

}  // namespace scenes
