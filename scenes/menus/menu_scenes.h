#pragma once
// The menu scenes: "MainMenu" (with the garage), "BusSelection" (the
// showroom) and "LevelSelection".
#include <string>

namespace engine {
class World;
}

namespace scenes::menus {

/// Settings of the main menu's layout.
struct MainMenuSettings {
    /// The game's store page for the rate-us button; empty opens nothing.
    std::string rateUsLink;
};

void buildMainMenuScene(engine::World& world, const MainMenuSettings& settings = {});
void buildBusSelectionScene(engine::World& world);
void buildLevelSelectionScene(engine::World& world);

}  // namespace scenes::menus
