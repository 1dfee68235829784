#include "engine/input/key_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {
constexpr std::array<Action, 8> kDriving{Action::Throttle,     Action::Brake,      Action::SteerLeft, Action::SteerRight,
                                         Action::EngineToggle, Action::GearToggle, Action::Horn,      Action::Pause};
}  // namespace

Key keyFromName(std::string_view name) {
    if (name.empty()) return kNoKey;
    const std::string n(name);
    const SDL_Keycode k = SDL_GetKeyFromName(n.c_str());
    return k == SDLK_UNKNOWN ? kNoKey : static_cast<Key>(k);
}

std::string keyName(Key key) {
    if (key == kNoKey) return {};
    const char* n = SDL_GetKeyName(static_cast<SDL_Keycode>(key));
    return n ? n : "";
}

std::optional<Action> menuAction(Key key) {
    switch (key) {
        case SDLK_UP: return Action::Up;
        case SDLK_DOWN: return Action::Down;
        case SDLK_LEFT: return Action::Left;
        case SDLK_RIGHT: return Action::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return Action::Confirm;
        case SDLK_ESCAPE: return Action::Back;
        default: return std::nullopt;
    }
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    auto set = [&b](Action a, Keys keys) { b.keys_[static_cast<size_t>(a)] = keys; };
    set(Action::Throttle, {SDLK_w, SDLK_UP, kNoKey});
    set(Action::Brake, {SDLK_s, SDLK_DOWN, SDLK_SPACE});
    set(Action::SteerLeft, {SDLK_a, SDLK_LEFT, kNoKey});
    set(Action::SteerRight, {SDLK_d, SDLK_RIGHT, kNoKey});
    set(Action::EngineToggle, {SDLK_e, kNoKey, kNoKey});
    set(Action::GearToggle, {SDLK_r, kNoKey, kNoKey});
    set(Action::Horn, {SDLK_h, kNoKey, kNoKey});
    set(Action::Pause, {SDLK_p, kNoKey, kNoKey});
    return b;
}

std::span<const Action> KeyBindings::actions() { return kDriving; }

bool KeyBindings::remappable(Action a) { return std::find(kDriving.begin(), kDriving.end(), a) != kDriving.end(); }

std::optional<Action> KeyBindings::actionFor(Key key) const {
    if (key == kNoKey) return std::nullopt;
    for (Action a : kDriving) {
        const Keys& k = keys(a);
        if (std::find(k.begin(), k.end(), key) != k.end()) return a;
    }
    return std::nullopt;
}

KeyBindings::Result KeyBindings::bind(Action action, size_t slot, Key key, Action* conflict) {
    if (!remappable(action) || slot >= kSlots) return Result::NotRemappable;
    if (key == kNoKey || key == SDLK_ESCAPE || key == SDLK_F11 || key == SDLK_F12) return Result::Reserved;
    if (auto other = actionFor(key); other && *other != action) {
        if (conflict) *conflict = *other;
        return Result::Conflict;
    }
    Keys& k = keys_[static_cast<size_t>(action)];
    // The same key in another slot of this action moves here.
    std::replace(k.begin(), k.end(), key, kNoKey);
    k[slot] = key;
    return Result::Bound;
}

void KeyBindings::clear(Action action, size_t slot) {
    if (remappable(action) && slot < kSlots) keys_[static_cast<size_t>(action)][slot] = kNoKey;
}

KeyBindings& keyBindings() {
    static KeyBindings theBindings = KeyBindings::defaults();
    return theBindings;
}

}  // namespace engine
