#pragma once
// Which key does what: the driving keys in one table the player can remap
// (action -> keys), and the fixed menu keys. Keys are SDL key codes held as
// plain integers and named as SDL names them ("Up", "Space", "W").
//
//   engine::keyBindings().bind(Action::Horn, 0, engine::keyFromName("J"));
//
// A key bound to another action is refused, so one key never does two things.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace engine {

/// An SDL key code (SDLK_*); kNoKey for none.
using Key = int32_t;
inline constexpr Key kNoKey = 0;

/// The key SDL calls `name` ("Up", "Space", "W", "Return"), or kNoKey.
Key keyFromName(std::string_view name);
/// SDL's name for `key` ("" for kNoKey).
std::string keyName(Key key);

/// The menu action of a key: arrows move, Return, Keypad Enter and Space press, Escape goes back.
std::optional<Action> menuAction(Key key);

class KeyBindings {
public:
    /// Keys an action can have at once (a main key and alternatives).
    static constexpr size_t kSlots = 3;
    using Keys = std::array<Key, kSlots>;

    /// W or Up throttle, S, Down or Space brake, A or Left and D or Right steer,
    /// E engine, R drive/reverse, H horn, P pause.
    static KeyBindings defaults();
    /// The actions the table holds, in the order an options screen lists them.
    static std::span<const Action> actions();
    static bool remappable(Action a);

    /// The action `key` is bound to, if any.
    std::optional<Action> actionFor(Key key) const;
    /// The action's keys; kNoKey in an empty slot.
    const Keys& keys(Action a) const { return keys_[static_cast<size_t>(a)]; }

    enum class Result {
        Bound,
        Conflict,       // the key already does another action (named in `conflict`)
        Reserved,       // the window's own keys (Escape, F11, F12) and kNoKey
        NotRemappable,  // not a driving action, or no such slot
    };
    /// Puts `key` in slot `slot` of `action`. Anything but Bound changes nothing.
    Result bind(Action action, size_t slot, Key key, Action* conflict = nullptr);
    /// Empties a slot.
    void clear(Action action, size_t slot);

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<Keys, static_cast<size_t>(Action::Count)> keys_{};
};

/// The run's bindings: the defaults until the options change them.
KeyBindings& keyBindings();

}  // namespace engine
