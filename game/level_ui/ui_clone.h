#pragma once
// Copies a UI template (an object tree of rects, images and texts) under a
// new parent: the waypoint indicators are made this way from one template.
#include "engine/core/object.h"

namespace game {

/// A copy of `source` and its descendants as the last child of `parent`,
/// active whatever the template's own state.
engine::Object& cloneUi(const engine::Object& source, engine::Object& parent);

}  // namespace game
