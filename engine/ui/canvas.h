#pragma once
// The root of a UI tree: a screen-space overlay laid out for 1280x720 and
// scaled to the window. Canvases with a higher sort order draw on top.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_list.h"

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

/// The world's canvases, kept.
using CanvasList = KeptList<Canvas>;

}  // namespace engine
