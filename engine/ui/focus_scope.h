#pragma once
// Where the keyboard and pad highlight may go. By default it moves among the
// buttons of the topmost canvas that has any. Two components narrow that:
//
// - FocusScope on a panel: while the panel is active, the highlight stays
//   among its buttons (the topmost open scope wins).
// - FocusOnlyInPanels on a canvas: outside an open FocusScope nothing takes
//   the highlight at all. The driving HUD carries it, so the keys that drive
//   never move or press its buttons; only its panels are navigable.
// - Leaving on a panel, enabled while it closes: it takes neither pointer nor
//   highlight any more, so a click made during its close animation lands on
//   what is behind it instead of being lost.
#include "engine/core/component.h"

namespace engine::ui {

class FocusScope : public Component {};

class FocusOnlyInPanels : public Component {};

class Leaving : public Component {};

/// The object or one of its parents is a panel on its way out.
bool leaving(const Object& o);

}  // namespace engine::ui
