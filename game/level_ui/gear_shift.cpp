#include "game/level_ui/gear_shift.h"

#include "engine/ui/scrollbar.h"

namespace game {

void GearShift::update() {
    const auto* lever = Gear ? Gear->get<engine::Scrollbar>() : nullptr;
    if (!lever) return;
    // Reverse from exactly half way, as the vehicle reads the lever.
    const bool drive = lever->value() < 0.5f;
    if (auto* face = Handle ? Handle->get<engine::Image>() : nullptr) face->sprite = drive ? D_Gear : R_Gear;
    if (D) D->object().setActive(drive);
    if (R) R->object().setActive(!drive);
}

}  // namespace game
