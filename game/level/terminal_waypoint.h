#pragma once
// Points the way to the terminal once the objectives are done: switches on
// its object's waypoint indicator when the help label reads
// "Park Correctly To The Terminal" (the label that arms the terminal).
#include "engine/core/instance.h"
#include "engine/ui/text.h"

namespace game {

class TerminalWaypoint : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Help;

    void update() override;
};

}  // namespace game
