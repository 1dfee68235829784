#pragma once
// A button: click handlers, and an interactable flag. A button that is not
// interactable ignores clicks and is drawn locked: dimmed, with a lock glyph.
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    /// Drawn dimmed although it still takes presses (an offer the player
    /// cannot pay for yet, a refill with nothing to refill).
    bool dimmed = false;
    /// A locked button shows a lock glyph; off where the button is spent
    /// rather than locked (a step already bought shows its own mark).
    bool lockGlyph = true;

    /// Called when a locked button is pressed, so the game can answer with a
    /// refusal sound; unset, such a press does nothing.
    static inline std::function<void(Button&)> onRefused;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void clearListeners() { listeners_.clear(); }
    /// A press: runs the handlers in order when interactable, active and
    /// enabled; on a locked (active) button it reports a refusal instead.
    void click();
    /// Runs the handlers whatever the state (the script console's direct call).
    void invokeHandlers();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
