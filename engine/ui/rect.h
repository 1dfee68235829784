#pragma once
// The rectangle of a UI element. UI objects live on a canvas whose world
// coordinates are canvas pixels (1280x720, y up, origin bottom left); an
// element's local position is the offset of its pivot from its parent's
// pivot. Position, scale and active state compose down the tree.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rect : public Component {
public:
    Vec2 size{100.f, 100.f};
    /// 0..1 within the rectangle; (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};

    /// Width and height in canvas pixels after the scales of the tree.
    Vec2 scaledSize() const;
    /// Lower-left and upper-right corners in canvas pixels.
    Vec2 worldMin() const;
    Vec2 worldMax() const;
    bool contains(const Vec2& canvasPoint) const;
};

}  // namespace engine
