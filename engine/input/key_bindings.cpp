/*
 * Stores the keys and pad button of the actions and answers which action a key or button does by
 * searching them in table order. bind and bindPad check a change in full before writing it, so a
 * refusal leaves the bindings as they were. bindMainKeys and setPadButtons build on these two: the
 * first keeps whatever it managed to bind, the second applies its whole list or nothing.
 */
#include "engine/input/key_bindings.h"

#include <SDL.h>
#include "engine/core/sdl_library.h"

#include <algorithm>
#include <string>

namespace engine {
Key keyFromName(std::string_view name) {
    if (name.empty()) return kNoKey;
    const std::string n(name);
    const SDL_Keycode k = sdl().SDL_GetKeyFromName(n.c_str());
    return k == SDLK_UNKNOWN ? kNoKey : static_cast<Key>(k);
}

std::string keyName(Key key) {
    if (key == kNoKey) return {};
    const char* n = sdl().SDL_GetKeyName(static_cast<SDL_Keycode>(key));
    // SDL may reuse its name buffer on the next call, so the text is copied into a string here.
    return n ? n : "";
}

PadButton padButtonFromName(std::string_view name) {
    if (name.empty()) return kNoPadButton;
    const std::string n(name);
    const SDL_GameControllerButton b = sdl().SDL_GameControllerGetButtonFromString(n.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? kNoPadButton : static_cast<PadButton>(b);
}

std::string padButtonName(PadButton button) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return {};
    const char* n = sdl().SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return n ? n : "";
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    b.resetKeys();
    b.resetPad();
    return b;
}

void KeyBindings::resetKeys() {
    for (Action a : drivingActions()) keys_[static_cast<size_t>(a)] = actionInfo(a).keys;
}

void KeyBindings::resetPad() {
    // The array starts as zeros, and 0 is a real SDL button (A), so it has to be filled with
    // kNoPadButton first.
    pad_.fill(kNoPadButton);
    for (const ActionInfo& a : actionTable()) pad_[static_cast<size_t>(a.action)] = a.padButton;
}

std::optional<Action> KeyBindings::actionForPad(PadButton button) const {
    // Actions without a button store kNoPadButton, so searching for it would wrongly find one of
    // them.
    if (button == kNoPadButton) return std::nullopt;
    for (const ActionInfo& a : actionTable())
        if (padButton(a.action) == button) return a.action;
    return std::nullopt;
}

KeyBindings::Result KeyBindings::bindPad(Action action, PadButton button, Action* conflict) {
    if (!remappable(action)) return Result::NotRemappable;
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || button == SDL_CONTROLLER_BUTTON_GUIDE) return Result::Reserved;
    if (auto other = actionForPad(button); other && *other != action) {
        if (conflict) *conflict = *other;
        return Result::Conflict;
    }
    pad_[static_cast<size_t>(action)] = button;
    return Result::Bound;
}

bool KeyBindings::setPadButtons(const std::vector<std::pair<Action, PadButton>>& wanted) {
    KeyBindings next = *this;
    // Every driving action lets go first, so a list that swaps two buttons binds without a
    // conflict; the menu buttons stay in place and still conflict.
    for (Action a : drivingActions()) next.pad_[static_cast<size_t>(a)] = kNoPadButton;
    for (const auto& [a, button] : wanted) {
        if (!remappable(a)) return false;
        if (button == kNoPadButton) continue;
        if (next.bindPad(a, button) != Result::Bound) return false;
    }
    // Actions the list leaves out keep their buttons, where still free.
    for (Action a : drivingActions()) {
        const bool listed = std::any_of(wanted.begin(), wanted.end(), [a](const auto& w) { return w.first == a; });
        // The old button is read from this object, since next has it cleared. If a listed action
        // has taken it, the whole call fails and pad_ stays untouched.
        if (!listed && padButton(a) != kNoPadButton && next.bindPad(a, padButton(a)) != Result::Bound) return false;
    }
    pad_ = next.pad_;
    return true;
}

bool KeyBindings::remappable(Action a) { return a != Action::Count && actionInfo(a).remappable; }

std::optional<Action> KeyBindings::actionFor(Key key) const {
    if (key == kNoKey) return std::nullopt;
    for (Action a : drivingActions()) {
        const Keys& k = keys(a);
        if (std::find(k.begin(), k.end(), key) != k.end()) return a;
    }
    return std::nullopt;
}

KeyBindings::Result KeyBindings::bind(Action action, size_t slot, Key key, Action* conflict) {
    if (!remappable(action) || slot >= kSlots) return Result::NotRemappable;
    if (key == kNoKey || key == SDLK_ESCAPE || key == SDLK_F11 || key == SDLK_F12) return Result::Reserved;
    // Only driving actions are searched, so a key that menuAction also knows can be bound here;
    // pressing it then holds both actions.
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

bool KeyBindings::bindMainKeys(std::vector<std::pair<Action, Key>> wanted) {
    std::erase_if(wanted, [this](const auto& w) { return remappable(w.first) && keys(w.first)[0] == w.second; });
    // Pass again while anything binds: each pass may free a key for the next.
    for (bool progress = true; progress && !wanted.empty();) {
        // Binding slot 0 overwrites the old key and so frees it. Say Horn has H, Pause has P, and
        // the list asks for Horn on P, then Pause on X: the first pass refuses Horn and moves
        // Pause, the second gives P to Horn. A pass that binds nothing ends the loop.
        progress = std::erase_if(wanted, [this](const auto& w) { return bind(w.first, 0, w.second) == Result::Bound; }) > 0;
    }
    return wanted.empty();
}

}  // namespace engine
