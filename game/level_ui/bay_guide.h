#pragma once
// The bay guide: from 30 m out, how the bus stands to the bay the objectives
// point at (a roadside stop, a City stop shown now, the terminal once the
// help label sends the bus there): metres to go, how far off to the side and
// how far turned, each turning green once it is good enough to park. Past
// the bay's end it says "Reverse to the stop" with an arrow back. It only
// reads; what counts as parked is the bays' own rule.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class Backcheck1;

/// A bay's pose in the ground plane: its middle, its unit axis (the way a bus
/// parks in it) and its size (x across, y along).
struct BayPose {
    engine::Vec2 centre{0.f};
    engine::Vec2 along{0.f, 1.f};
    engine::Vec2 size{4.f, 16.f};
};

/// How a bus stands to a bay.
struct BayReading {
    float ahead = 0.f;    // m the bus's middle still has to go along the bay (negative: past it)
    float offset = 0.f;   // m the bus's middle lies right (+) or left (-) of the bay's axis
    float angle = 0.f;    // degrees the bus is turned right (+) or left (-) of the bay's axis
    bool overshot = false;  // the nose is beyond the bay's far end
    bool offsetGood = false, angleGood = false;
};

/// Within these a bus stands straight in the bay (the zones leave about this much room).
inline constexpr float kBayOffsetGood = 0.4f;   // m
inline constexpr float kBayAngleGood = 4.f;     // degrees
/// The guide shows from this far out (bus middle to bay middle).
inline constexpr float kBayGuideRange = 30.f;   // m

BayReading readBay(const BayPose& bay, engine::Vec2 busCentre, engine::Vec2 busForward, float busLength);

/// The guide's lines for a reading: to go, sideways, angle.
engine::lang::Message bayAheadText(const BayReading& r);
engine::lang::Message bayOffsetText(const BayReading& r);
engine::lang::Message bayAngleText(const BayReading& r);

class BayGuide : public engine::Behaviour {
public:
    struct Bay {
        BayPose pose;
        /// The bay counts while this is shown (a stop's group, a City stop's volume, the terminal).
        engine::Ref<engine::Object> live;
        /// A roadside stop: done once its passengers have boarded.
        engine::Ref<Backcheck1> stop;
        /// The terminal: only once the help label sends the bus there.
        bool terminal = false;
    };
    std::vector<Bay> Bays;
    engine::Ref<engine::Text> Help;
    engine::Ref<engine::Object> Panel;
    engine::Ref<engine::Text> Ahead, Offset, Angle;
    engine::Ref<engine::Object> BackArrow;  // shown after an overshoot

    void start() override;
    void update() override;

    /// The bay the guide reads now (null when none is within range).
    const Bay* current() const { return current_; }

private:
    const Bay* current_ = nullptr;
    // What the three lines were last made from (which sentence each says and
    // its figure in the shown tenths or degrees): made again only when it changes.
    struct Shown {
        unsigned sentences = ~0u;  // none yet
        long long ahead = 0, offset = 0, angle = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};

}  // namespace game
