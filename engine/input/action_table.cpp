/*
 * Holds the fixed table that ties each action to its keys and pad button, and answers lookups by
 * scanning it. Rows fall in two groups by the remappable flag: names are matched among driving
 * rows, menu keys among the others, and pad buttons among both. Where several rows could match,
 * the first one wins.
 */
#include "engine/input/action_table.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

constexpr Key none = kNoKey;

// Driving keys: W or Up throttle, S, Down or Space brake, A or Left and D or
// Right steer, E engine, R drive/reverse, H horn, P pause, C camera. The pad:
// X engine, Y lever, left shoulder horn, Start pause, Back camera; the sticks and triggers are axes.
constexpr ActionInfo kTable[] = {
    {Action::Throttle, "Throttle", {SDLK_w, SDLK_UP, none}, kNoPadButton, true},
    {Action::Brake, "Brake", {SDLK_s, SDLK_DOWN, SDLK_SPACE}, kNoPadButton, true},
    {Action::SteerLeft, "SteerLeft", {SDLK_a, SDLK_LEFT, none}, kNoPadButton, true},
    {Action::SteerRight, "SteerRight", {SDLK_d, SDLK_RIGHT, none}, kNoPadButton, true},
    {Action::EngineToggle, "EngineToggle", {SDLK_e, none, none}, SDL_CONTROLLER_BUTTON_X, true},
    {Action::GearToggle, "GearToggle", {SDLK_r, none, none}, SDL_CONTROLLER_BUTTON_Y, true},
    {Action::Horn, "Horn", {SDLK_h, none, none}, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true},
    {Action::Pause, "Pause", {SDLK_p, none, none}, SDL_CONTROLLER_BUTTON_START, true},
    {Action::Camera, "Camera", {SDLK_c, none, none}, SDL_CONTROLLER_BUTTON_BACK, true},
    {Action::Up, "Up", {SDLK_UP, none, none}, SDL_CONTROLLER_BUTTON_DPAD_UP, false},
    {Action::Down, "Down", {SDLK_DOWN, none, none}, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false},
    {Action::Left, "Left", {SDLK_LEFT, none, none}, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false},
    {Action::Right, "Right", {SDLK_RIGHT, none, none}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false},
    {Action::Confirm, "Confirm", {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}, SDL_CONTROLLER_BUTTON_A, false},
    {Action::Back, "Back", {SDLK_ESCAPE, none, none}, SDL_CONTROLLER_BUTTON_B, false},
};
static_assert(std::size(kTable) == static_cast<size_t>(Action::Count), "one row per action");

// Built at compile time from the remappable rows, in table order; count_if gives the array its
// size, here 9 of the 15 rows, so a new driving row needs no change here.
constexpr auto kDriving = [] {
    std::array<Action, std::count_if(std::begin(kTable), std::end(kTable), [](const ActionInfo& a) {
                           return a.remappable;
                       })>
        out{};
    size_t n = 0;
    for (const ActionInfo& a : kTable)
        if (a.remappable) out[n++] = a.action;
    return out;
}();

}  // namespace

std::span<const ActionInfo> actionTable() { return kTable; }

const ActionInfo& actionInfo(Action action) {
    for (const ActionInfo& a : kTable)
        if (a.action == action) return a;
    // An action without a row, such as Action::Count, gets the Throttle row, so the reference is
    // valid.
    return kTable[0];
}

std::optional<Action> actionNamed(std::string_view name) {
    for (const ActionInfo& a : kTable)
        if (a.remappable && a.name == name) return a.action;
    return std::nullopt;
}

std::span<const Action> drivingActions() { return kDriving; }

std::optional<Action> menuAction(Key key) {
    // Unused key slots hold kNoKey, so without this check it would match the Up row's empty slot.
    if (key == kNoKey) return std::nullopt;
    // Driving rows are passed over: Space gives Confirm here although it also brakes.
    for (const ActionInfo& a : kTable) {
        if (!a.remappable && std::find(a.keys.begin(), a.keys.end(), key) != a.keys.end()) return a.action;
    }
    return std::nullopt;
}

std::optional<Action> padAction(PadButton button) {
    // Rows without a button hold kNoPadButton; searching for it would give Throttle.
    if (button == kNoPadButton) return std::nullopt;
    for (const ActionInfo& a : kTable)
        if (a.padButton == button) return a.action;
    return std::nullopt;
}

}  // namespace engine
