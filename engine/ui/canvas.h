#pragma once
// The root of a UI tree: a screen-space overlay laid out for 1280x720 and
// scaled to the window. Canvases with a higher sort order draw on top.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/system.h"

namespace engine {

inline constexpr float kCanvasWidth = 1280.f;
inline constexpr float kCanvasHeight = 720.f;

class Canvas : public Component {
public:
    int sortOrder = 0;

protected:
    // Tell the world's canvas list that it must be found again.
    void onEnable() override;
    void onDisable() override;
    void onDestroyComponent() override;
};

/// The world's canvases in the order of its hierarchy, found again only
/// when one has started or stopped taking part since (made, destroyed,
/// switched, its object switched), not by a walk of the world every frame.
class CanvasList : public System {
public:
    bool stale = true;
    std::vector<Canvas*> canvases;
};

}  // namespace engine
