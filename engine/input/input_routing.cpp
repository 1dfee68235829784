#include "engine/input/input_routing.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_events.h"

namespace engine {
namespace {

struct Injected {
    bool click = false;
    Key key = kNoKey;
    bool down = false;
    Vec2 at{0.f};
};

std::vector<Injected>& injected() {
    static std::vector<Injected> queue;
    return queue;
}

std::function<void(Key)>& keyCatcher() {
    static std::function<void(Key)> catcher;
    return catcher;
}

std::vector<Key>& keysDown() {
    static std::vector<Key> down;
    return down;
}

// An action is held while any key that does it is down (W and Up both throttle).
void refreshKeyboardActions() {
    Input& in = input();
    const KeyBindings& bindings = keyBindings();
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const auto a = static_cast<Action>(i);
        bool held = false;
        for (Key k : keysDown()) {
            if (bindings.actionFor(k) == a || menuAction(k) == a) held = true;
        }
        in.setHeld(a, InputSource::Keyboard, held);
    }
}

}  // namespace

void catchNextKey(std::function<void(Key)> catcher) { keyCatcher() = std::move(catcher); }
bool catchingKey() { return static_cast<bool>(keyCatcher()); }

void injectKey(Key key, bool down) { injected().push_back({false, key, down, {}}); }

void injectClick(Vec2 picturePixel) { injected().push_back({true, kNoKey, false, picturePixel}); }

void beginInputPoll() { input().beginFrame(); }

void routeKey(World& world, Key key, bool down, bool repeat) {
    if (down && key == SDLK_BACKSPACE) world.system<ui::UiEvents>().backspace();
    if (repeat || key == kNoKey) return;
    if (down && keyCatcher()) {
        auto catcher = std::move(keyCatcher());
        keyCatcher() = nullptr;
        catcher(key);
        return;
    }
    auto& held = keysDown();
    const bool was = std::find(held.begin(), held.end(), key) != held.end();
    if (down == was) return;
    if (down) {
        held.push_back(key);
    } else {
        std::erase(held, key);
    }
    refreshKeyboardActions();
}

void routeInjected(World& world, Vec2 windowSize) {
    std::vector<Injected> batch;
    batch.swap(injected());
    auto& ui = world.system<ui::UiEvents>();
    for (const Injected& e : batch) {
        if (!e.click) {
            routeKey(world, e.key, e.down);
            continue;
        }
        // Picture pixels to window pixels, then to the canvas as a real pointer would go.
        const Vec2 window = e.at * windowSize / kClickPictureSize;
        const Vec2 p = ui::windowToCanvas(ui::fitCanvas(windowSize.x, windowSize.y), windowSize.y, window);
        ui.pointerDown(p);
        ui.pointerUp(p);
    }
}

void endInputPoll(World& world) {
    const Input& in = input();
    auto& ui = world.system<ui::UiEvents>();
    if (in.pressed(Action::Up)) ui.navigate({0, 1});
    if (in.pressed(Action::Down)) ui.navigate({0, -1});
    if (in.pressed(Action::Left)) ui.navigate({-1, 0});
    if (in.pressed(Action::Right)) ui.navigate({1, 0});
    // Confirm presses the highlighted button; with none it only shows where
    // the highlight starts (a fresh panel's first button), pressing nothing.
    if (in.pressed(Action::Confirm)) {
        if (ui.highlighted()) {
            ui.submit();
        } else {
            ui.navigate({0, 0});
        }
    }
}

void releaseAllKeys() {
    keysDown().clear();
    refreshKeyboardActions();
}

}  // namespace engine
