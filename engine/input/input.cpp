/*
 * Keeps a held flag for each action and source and works out edges and axes from the sources
 * together, so a key and a pad button on one action behave as one control.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Input::held(Action a) const {
    for (const auto& source : held_)
        if (source[index(a)]) return true;
    return false;
}

float Input::axis(Axis a) const {
    const float analog = analog_[static_cast<size_t>(a)];
    switch (a) {
        case Axis::Steer: {
            const float keys = (held(Action::SteerRight) ? 1.f : 0.f) - (held(Action::SteerLeft) ? 1.f : 0.f);
            // Opposite keys cancel to 0, which lets the stick through; a single key overrides it.
            return keys != 0.f ? keys : std::clamp(analog, -1.f, 1.f);
        }
        case Axis::Throttle: return std::max(held(Action::Throttle) ? 1.f : 0.f, std::clamp(analog, 0.f, 1.f));
        case Axis::Brake: return std::max(held(Action::Brake) ? 1.f : 0.f, std::clamp(analog, 0.f, 1.f));
        case Axis::Count: break;
    }
    return 0.f;
}

void Input::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
}

void Input::setHeld(Action a, InputSource source, bool down) {
    // While a key holds Throttle, a pad button for it adds no second press, and letting go of
    // either gives no release until both are up.
    const bool before = held(a);
    held_[static_cast<size_t>(source)][index(a)] = down;
    const bool after = held(a);
    if (after && !before) pressed_[index(a)] = true;
    if (!after && before) released_[index(a)] = true;
}

void Input::setAnalog(Axis a, float value) { analog_[static_cast<size_t>(a)] = value; }

void Input::clear() { *this = Input{}; }

}  // namespace engine
