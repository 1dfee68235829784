#pragma once
// Which key does what: the driving keys the player can remap (action ->
// keys), starting from the action table's defaults; the menu keys stay as the
// table has them. Keys are SDL key codes named as SDL names them ("Up",
// "Space", "W"). The world's input holds the run's bindings.
//
//   bindings.bind(Action::Horn, 0, engine::keyFromName("J"));
//
// A key bound to another action is refused, so one key never does two things.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/action_table.h"

namespace engine {

/// The key SDL calls `name` ("Up", "Space", "W", "Return"), or kNoKey.
Key keyFromName(std::string_view name);
/// SDL's name for `key` ("" for kNoKey).
std::string keyName(Key key);

class KeyBindings {
public:
    /// Keys an action can have at once (a main key and alternatives).
    static constexpr size_t kSlots = ActionInfo::kSlots;
    using Keys = std::array<Key, kSlots>;

    /// The action table's default keys.
    static KeyBindings defaults();
    /// The actions the bindings hold, in the order an options screen lists them.
    static std::span<const Action> actions() { return drivingActions(); }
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
    /// Puts each key in slot 0 of its action. A key moved from one action to
    /// another binds once the first has let it go, whatever the order. False
    /// when some could not be bound (those actions keep their keys).
    bool bindMainKeys(std::vector<std::pair<Action, Key>> wanted);

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<Keys, static_cast<size_t>(Action::Count)> keys_{};
};

}  // namespace engine
