#pragma once
// The on-screen driving controls, whoever draws them: pedals and steering
// buttons held by a finger or the mouse, a drive/reverse lever and, where
// there is one, a steering wheel. The vehicle's input reads them through
// this each physics step and never sees a widget; the scene that lays the
// controls out implements it.
#include <optional>

#include "engine/core/component.h"
#include "engine/input/action_table.h"

namespace engine {

class DrivingPad : public Component {
public:
    /// Throttle, Brake, SteerLeft or SteerRight held on the screen.
    virtual bool held(Action a) const = 0;
    /// The drive/reverse lever: drive below 0.5, reverse from 0.5; none without one.
    virtual std::optional<float> lever() const = 0;
    /// Shows the lever where the vehicle has it (a key may have moved it).
    virtual void showLever(float value) = 0;
    /// A steering wheel, 0.5 centre; none without one.
    virtual std::optional<float> wheel() const { return std::nullopt; }
};

}  // namespace engine
