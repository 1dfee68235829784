#pragma once
// The player's controls as actions and axes, whatever the device: keyboard,
// game controller (hot-plugged) or, for menus, the pointer. The world's input
// (input_routing.h) holds one and hands each frame's actions down its
// receivers (input_receiver.h).
#include <array>
#include <cstddef>

#include "engine/input/action_table.h"

namespace engine {

enum class Axis { Steer, Throttle, Brake, Count };  // steer -1..1 (right +), pedals 0..1

enum class InputSource { Keyboard, Gamepad, Count };

class Input {
public:
    bool held(Action a) const;
    /// Went down during the last event poll.
    bool pressed(Action a) const { return pressed_[index(a)]; }
    bool released(Action a) const { return released_[index(a)]; }
    float axis(Axis a) const;

    // Fed by the platform (or by tests).
    /// Start of an event poll: clears the pressed and released edges.
    void beginFrame();
    void setHeld(Action a, InputSource source, bool down);
    /// An analog value from the game controller (stick or trigger).
    void setAnalog(Axis a, float value);
    void clear();

private:
    static size_t index(Action a) { return static_cast<size_t>(a); }
    static constexpr size_t kActions = static_cast<size_t>(Action::Count);
    static constexpr size_t kSources = static_cast<size_t>(InputSource::Count);
    std::array<std::array<bool, kActions>, kSources> held_{};
    std::array<bool, kActions> pressed_{}, released_{};
    std::array<float, static_cast<size_t>(Axis::Count)> analog_{};
};

}  // namespace engine
