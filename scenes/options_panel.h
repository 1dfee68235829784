#pragma once
// The options panel's layout, shared by the main menu and the level (over
// the pause panel): a pop-up on a canvas of its own above every other.
namespace engine {
class World;
}
namespace game {
class OptionsPanel;
}

namespace scenes {

/// Builds the panel (hidden) and its controller. `animated` false shows and
/// hides it at once, for the pause panel, where time all but stands still.
game::OptionsPanel& buildOptionsPanel(engine::World& world, bool animated);

}  // namespace scenes
