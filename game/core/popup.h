#pragma once
// The pop-up panels' animations: a frame (and often its content) grows to
// scale 1 over 0.6 s with a bounce-out and shrinks to 0 with a bounce-in
// before the panel is hidden. Shared by the menus, the options panel and
// the level's panels.
#include <functional>

#include "engine/core/object.h"

namespace game::popup {

inline constexpr float kSeconds = 0.6f;
/// No content: the one-stage pattern.
inline constexpr int kNoContent = -1;

/// Shows the panel and grows child `frameIndex`; then child `contentIndex` of
/// the frame (two-stage). `afterFrame` runs when the frame has grown, as the
/// content starts to grow.
void open(engine::Object& panel, int frameIndex, int contentIndex, std::function<void()> afterFrame = {});

/// Shrinks the content, then the frame, then hides the panel; `afterHide`
/// runs once it is hidden.
void close(engine::Object& panel, int frameIndex, int contentIndex, std::function<void()> afterHide = {});

}  // namespace game::popup
