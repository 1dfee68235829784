#pragma once
// A scene builder's last word on a controller: every reference the layout
// owes it is set. Checked once, where the scene is built, so a layout that
// lost a part says which one instead of a button that silently does nothing.
//
//   engine::checkWired("UIManager", {{"PauseFrame", bool(ui.PauseFrame)}, ...});
#include <initializer_list>
#include <string_view>

namespace engine {

struct Wired {
    std::string_view name;
    bool set;
};

/// One error line naming `owner` and each reference that is not set; false when any is missing.
bool checkWired(std::string_view owner, std::initializer_list<Wired> references);

}  // namespace engine
