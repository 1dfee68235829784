#include "game/level/terminal_waypoint.h"

#include "game/level/backcheck.h"
#include "game/level/level_outcomes.h"

namespace game {

void TerminalWaypoint::update() {
    if (!Help || Help->text != kParkAtTerminal) return;
    if (auto* indicator = object().get<TargetIndicator>()) indicator->setEnabled(true);
    setEnabled(false);  // once armed, the indicator stays until the level ends
}

}  // namespace game
