#pragma once
// The pop-up panels' animations: a frame (and often its content) grows to
// scale 1 over 0.6 s with a bounce-out and shrinks to 0 with a bounce-in
// before the panel is hidden. Shared by the menus, the options panel and
// the level's panels.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game::popup {

inline constexpr float kSeconds = 0.6f;

/// The parts of a pop-up panel the animations move, wired on the panel where
/// its layout is built: the frame, and for a two-stage panel the content
/// inside it (none: only the frame grows).
class Parts : public engine::Component {
public:
    engine::Ref<engine::Object> frame, content;
};

/// Shows the panel and grows its frame, then its content (two-stage).
/// `afterFrame` runs when the frame has grown, as the content starts to grow.
void open(engine::Object& panel, std::function<void()> afterFrame = {});

/// Shrinks the content, then the frame, then hides the panel; `afterHide`
/// runs once it is hidden.
void close(engine::Object& panel, std::function<void()> afterHide = {});

/// The panel's parts, or nullptr with an error naming the panel (a layout that forgot them).
const Parts* partsOf(const engine::Object& panel);
/// A live panel with its frame wired: what a builder checks.
bool wired(const engine::Ref<engine::Object>& panel);

}  // namespace game::popup
