#pragma once
// An image element: a sprite (or a flat colour) drawn over its rectangle,
// optionally filled horizontally from the left to a fraction.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image : public Component {
public:
    SpriteRef sprite;
    /// Shown in place of `sprite` when set.
    SpriteRef overrideSprite;
    Color color = colors::white;
    /// 0 to 1: the part of the width drawn, from the left.
    float fillAmount = 1.f;
    /// Takes part in hit testing (a click on it stops here).
    bool raycastTarget = true;

    /// The sprite actually shown.
    const SpriteRef& shown() const { return overrideSprite ? overrideSprite : sprite; }
};

namespace tween {
/// Animates an image's fill amount.
Tween& fill(Image& image, float to, float seconds);
}

}  // namespace engine
