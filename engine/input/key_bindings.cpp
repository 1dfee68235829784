#include "engine/input/key_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {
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

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    for (Action a : drivingActions()) b.keys_[static_cast<size_t>(a)] = actionInfo(a).keys;
    return b;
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
        progress = std::erase_if(wanted, [this](const auto& w) { return bind(w.first, 0, w.second) == Result::Bound; }) > 0;
    }
    return wanted.empty();
}

}  // namespace engine
