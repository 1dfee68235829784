#pragma once
// Every action the player has, in one table: its name (as the options file
// stores it), its default keys and its game-controller button. The key
// bindings, the options file and the pad all read this table, so a new action
// is one row here.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class Action {
    Throttle, Brake, SteerLeft, SteerRight,  // driving
    EngineToggle, GearToggle, Horn, Pause,   // bus controls
    Camera,                                  // chase view / driver's seat
    Up, Down, Left, Right, Confirm, Back,    // menu navigation
    Count
};

/// An SDL key code (SDLK_*) held as a plain integer; kNoKey for none.
using Key = int32_t;
inline constexpr Key kNoKey = 0;

/// A game-controller button (SDL's numbering); kNoPadButton for none.
using PadButton = int;
inline constexpr PadButton kNoPadButton = -1;

struct ActionInfo {
    Action action;
    /// The name the options file stores the action's key under ("Horn").
    std::string_view name;
    /// Keys an action can have at once (a main key and alternatives).
    static constexpr size_t kSlots = 3;
    std::array<Key, kSlots> keys;
    PadButton padButton;
    /// Driving actions the player may give other keys; the menu keys are fixed.
    bool remappable;
};

/// Every action, driving actions first in the order an options screen lists them.
std::span<const ActionInfo> actionTable();
const ActionInfo& actionInfo(Action action);
/// The action the options file calls `name` ("Horn"), remappable ones only.
std::optional<Action> actionNamed(std::string_view name);
/// The remappable actions, in the table's order.
std::span<const Action> drivingActions();

/// The fixed menu action of a key: arrows move, Return, Keypad Enter and Space press, Escape goes back.
std::optional<Action> menuAction(Key key);
/// The action of a game-controller button, if any.
std::optional<Action> padAction(PadButton button);

}  // namespace engine
