#include "engine/input/input_routing.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_events.h"

namespace engine {

InputRouter& input(World& world) {
    InputRouter& in = world.system<InputRouter>();
    in.world_ = &world;
    return in;
}

void InputRouter::listen(InputLayer layer, const Behaviour& owner, std::function<void(InputEvents&)> receive) {
    Receiver r{layer, Ref<const Behaviour>(owner), std::move(receive)};
    // One that listens while the actions go round joins once they have.
    if (dispatching_ > 0) {
        joining_.push_back(std::move(r));
    } else {
        add(std::move(r));
    }
}

void InputRouter::add(Receiver r) {
    // Stable: receivers of one layer keep the order they listened in.
    auto at = std::upper_bound(receivers_.begin(), receivers_.end(), r.layer,
                               [](InputLayer l, const Receiver& x) { return l < x.layer; });
    receivers_.insert(at, std::move(r));
}

void InputRouter::injectKey(Key key, bool down) { injected_.push_back({false, key, down, {}}); }

void InputRouter::injectClick(Vec2 picturePixel) { injected_.push_back({true, kNoKey, false, picturePixel}); }

void InputRouter::beginPoll() { state_.beginFrame(); }

void InputRouter::routePadButton(PadButton button, bool down) {
    if (down && padCatcher_) {
        auto catcher = std::move(padCatcher_);
        padCatcher_ = nullptr;
        catcher(button);
        return;
    }
    if (auto a = bindings_.actionForPad(button)) state_.setHeld(*a, InputSource::Gamepad, down);
}

// An action is held while any key that does it is down (W and Up both throttle).
void InputRouter::refreshKeyboardActions() {
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const auto a = static_cast<Action>(i);
        bool held = false;
        for (Key k : keysDown_) {
            if (bindings_.actionFor(k) == a || menuAction(k) == a) held = true;
        }
        state_.setHeld(a, InputSource::Keyboard, held);
    }
}

void InputRouter::routeKey(Key key, bool down, bool repeat) {
    if (down && key == SDLK_BACKSPACE && world_) world_->system<ui::UiEvents>().backspace();
    if (repeat || key == kNoKey) return;
    if (down && catcher_) {
        auto catcher = std::move(catcher_);
        catcher_ = nullptr;
        catcher(key);
        return;
    }
    if (down && (key == SDLK_RETURN || key == SDLK_KP_ENTER) && world_ && world_->system<ui::UiEvents>().typing()) {
        world_->system<ui::UiEvents>().submitField();
    }
    const bool was = std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
    if (down == was) return;
    if (down) {
        keysDown_.push_back(key);
    } else {
        std::erase(keysDown_, key);
    }
    refreshKeyboardActions();
}

void InputRouter::routeInjected(Vec2 windowSize) {
    std::vector<Injected> batch;
    batch.swap(injected_);
    for (const Injected& e : batch) {
        if (!e.click) {
            routeKey(e.key, e.down);
            continue;
        }
        if (!world_) continue;
        // Picture pixels to window pixels, then to the canvas as a real pointer would go.
        auto& ui = world_->system<ui::UiEvents>();
        const Vec2 window = e.at * windowSize / kClickPictureSize;
        const Vec2 p = ui::windowToCanvas(ui::fitCanvas(windowSize.x, windowSize.y), windowSize.y, window);
        ui.pointerDown(p);
        ui.pointerUp(p);
    }
}

void InputRouter::endPoll() {
    if (!world_) return;
    auto& ui = world_->system<ui::UiEvents>();
    if (state_.pressed(Action::Up)) ui.navigate({0, 1});
    if (state_.pressed(Action::Down)) ui.navigate({0, -1});
    if (state_.pressed(Action::Left)) ui.navigate({-1, 0});
    if (state_.pressed(Action::Right)) ui.navigate({1, 0});
    // Confirm presses the highlighted button; with none it only shows where
    // the highlight starts (a fresh panel's first button), pressing nothing.
    // While a text field has the keyboard, Space types a space and Enter
    // submits the field (routeKey): neither presses a button here.
    if (state_.pressed(Action::Confirm) && !ui.typing()) {
        if (ui.highlighted()) {
            ui.submit();
        } else {
            ui.navigate({0, 0});
        }
    }
}

// The receivers hear the input inside the frame, like any update, so what
// they do (a scene change, a panel's tween) lands as it would from a button.
void InputRouter::frameStart() { dispatch(); }

void InputRouter::dispatch() {
    if (dispatching_ == 0) std::erase_if(receivers_, [](const Receiver& r) { return !r.owner; });
    InputEvents events(state_);
    // A receiver may add another (a panel built on a key): that one waits in
    // joining_ until the walk is over, so the list stays as it is meanwhile.
    ++dispatching_;
    for (const Receiver& r : receivers_) {
        const Behaviour* owner = r.owner.get();
        if (!owner || !owner->isActiveAndEnabled() || !owner->started()) continue;
        // Also after a receiver took everything: the ones below then see nothing held.
        r.receive(events);
    }
    if (--dispatching_ == 0 && !joining_.empty()) {
        std::vector<Receiver> joining;
        joining.swap(joining_);
        for (Receiver& r : joining) add(std::move(r));
    }
}

bool InputRouter::freeDrag(Vec2& travel) const {
    if (!world_) return false;
    return world_->system<ui::UiEvents>().freeDrag(travel);
}

void InputRouter::releaseAllKeys() {
    keysDown_.clear();
    refreshKeyboardActions();
}

}  // namespace engine
