#pragma once
// A frame's input on its way down the receivers: the topmost hears it first
// (an open modal panel, then the scene's panels, then the HUD, then driving),
// takes what it handles, and the rest flows on. A modal panel takes it all.
//
//   input.listen(InputLayer::Hud, *this, [this](InputEvents& in) {
//       if (in.take(Action::Horn)) Horn();
//   });
#include <array>
#include <cstddef>

#include "engine/input/input.h"

namespace engine {

/// Where a receiver hears the frame's input: the lower, the earlier.
enum class InputLayer {
    Modal,    // a panel over everything (the options), while it is open
    Panels,   // the scene's own panels (pause, a menu's pop-ups)
    Hud,      // the level's on-screen controls and shortcuts
    Driving,  // the player's vehicle
};

class InputEvents {
public:
    explicit InputEvents(const Input& input) : input_(input) {}

    /// Went down this frame and no receiver above has taken it.
    bool pressed(Action a) const { return !all_ && input_.pressed(a) && !taken_[index(a)]; }
    /// Takes a press: true when it was there to take; the receivers below never see it.
    bool take(Action a) {
        if (!pressed(a)) return false;
        taken_[index(a)] = true;
        return true;
    }
    /// Takes everything left, presses and held controls alike.
    void takeAll() { all_ = true; }
    bool allTaken() const { return all_; }

    /// Held controls flow on unless a receiver above took everything.
    bool held(Action a) const { return !all_ && input_.held(a); }
    float axis(Axis a) const { return all_ ? 0.f : input_.axis(a); }

private:
    static size_t index(Action a) { return static_cast<size_t>(a); }
    const Input& input_;
    std::array<bool, static_cast<size_t>(Action::Count)> taken_{};
    bool all_ = false;
};

}  // namespace engine
