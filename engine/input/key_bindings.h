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
/// The pad button SDL calls `name` ("a", "leftshoulder"), or kNoPadButton.
PadButton padButtonFromName(std::string_view name);
/// SDL's name for `button` ("" for kNoPadButton).
std::string padButtonName(PadButton button);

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
    /// The action table's keys again; the pad buttons stay.
    void resetKeys();

    // The pad: one button per driving action (kNoPadButton for none; the
    // sticks and triggers steer and drive as well). The menu buttons (A, B,
    // the d-pad) stay as the table has them.
    PadButton padButton(Action a) const { return pad_[static_cast<size_t>(a)]; }
    /// The action `button` does: a driving action as bound, else a menu one.
    std::optional<Action> actionForPad(PadButton button) const;
    /// Gives `action` the button. Conflict when another action has it (named
    /// in `conflict`), Reserved for none and for the guide button.
    Result bindPad(Action action, PadButton button, Action* conflict = nullptr);
    /// Sets every driving action's button at once, or none of them when two
    /// would share one (false then).
    bool setPadButtons(const std::vector<std::pair<Action, PadButton>>& wanted);
    /// The action table's pad buttons again; the keys stay.
    void resetPad();

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<Keys, static_cast<size_t>(Action::Count)> keys_{};
    std::array<PadButton, static_cast<size_t>(Action::Count)> pad_{};
};

}  // namespace engine
