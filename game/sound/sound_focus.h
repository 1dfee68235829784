#pragma once
// Pauses the sound player while the application is out of focus: it hears
// the director's announcement, after the time scale was set. Lives on the
// director's run-wide object; the player is found or created on first use.
#include "game/core/flow_events.h"

namespace game {

class SoundFocus : public FlowListener {
public:
    void awake() override { listenToFlow(); }
    /// Lost: the switch and both sources off. Gained: on, whatever came before.
    void focusChanged(bool focus) override;
};

}  // namespace game
