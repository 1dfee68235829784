#include "game/level/terminal_waypoint.h"

#include "game/level/backcheck.h"
#include "game/level_ui/markers.h"

namespace game {

void TerminalWaypoint::update() {
    if (!Help || Help->text != kParkAtTerminal) return;
    if (auto* markers = object().get<Markers>()) markers->setEnabled(true);
    setEnabled(false);  // once armed, the indicator stays until the level ends
}

}  // namespace game
