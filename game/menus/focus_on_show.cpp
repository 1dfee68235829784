#include "game/menus/focus_on_show.h"

#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_events.h"

namespace game {

void FocusOnShow::update() {
    if (tapped_) return;
    auto* field = get<engine::InputField>();
    auto* rect = get<engine::Rect>();
    if (!field || !rect || field->focused) return;
    // Wait until the panel has grown: a tap hits only a full-size field.
    const engine::Vec2 size = rect->scaledSize();
    if (size.x < rect->size.x * 0.99f || size.y < rect->size.y * 0.99f) return;
    tapped_ = true;
    const engine::Vec2 centre = (rect->worldMin() + rect->worldMax()) * 0.5f;
    auto& events = world().system<engine::ui::UiEvents>();
    events.pointerDown(centre);
    events.pointerUp(centre);
}

}  // namespace game
