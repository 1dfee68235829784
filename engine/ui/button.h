#pragma once
// A button: click handlers, and an interactable flag. A button that is not
// interactable ignores clicks and is drawn dimmed.
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void clearListeners() { listeners_.clear(); }
    /// A press: runs the handlers in order when interactable, active and enabled.
    void click();
    /// Runs the handlers whatever the state (the script console's direct call).
    void invokeHandlers();

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
