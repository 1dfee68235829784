#pragma once
// What the level's rules tell the level's screen. The rules (stops, terminal,
// fuel, discontent, checkpoints) only report; the in-level UI controller
// implements this and decides how each outcome looks. With no listener
// (a rule tested on its own), a report goes nowhere.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

namespace game {

class LevelOutcomes : public engine::Behaviour {
public:
    /// The one listener of the loaded level; reads as absent once destroyed.
    static inline engine::Instance<LevelOutcomes> instance;

    /// A notice or an instruction was written into a label: pop it up.
    virtual void noticeShown(engine::Text& label) = 0;
    /// Parked at the terminal: the trip is won with these figures.
    virtual void parked(float happiness, float distance) = 0;
    /// The tank ran dry: the only ways on are refuelling or quitting.
    virtual void outOfFuel() = 0;
    /// The SOS refuel costs more than the cash: only quitting is left.
    virtual void refuelUnaffordable() = 0;
    /// A City stop on the route was taken (picked up or dropped off).
    virtual void stopTaken(int cityLevel, std::string_view tag) = 0;
    /// The passengers' discontent reached its limit: the trip is lost.
    virtual void discontentFull() = 0;
    /// A checkpoint (or the start) is where a respawn puts the bus now.
    virtual void respawnPointPassed(engine::Vec3 position) = 0;
};

/// A target's on-screen indicator, as the level's rules see it: armed when
/// its target becomes the objective, retired when the target is consumed.
class TargetIndicator : public engine::Behaviour {
public:
    /// The target was consumed: its indicator leaves the screen for good.
    virtual void retire() = 0;
};

}  // namespace game
