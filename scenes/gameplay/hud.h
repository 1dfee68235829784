#pragma once
// The driving HUD of the "GamePlay" scene: one canvas with the UIManager and
// everything it drives (engine button, dashboard, mirrors, horn, lever,
// pause and SOS, gauges, speed, help and notice labels, result panels, the
// waypoint container). The level's scene builder calls buildHud and wires
// the returned pieces into its own controllers.
#include <vector>

#include "engine/core/object.h"
#include "scenes/gameplay/driving_controls.h"

namespace engine {
class World;
class Slider;
class Text;
class Camera;
class VehicleController;
class Button;
}  // namespace engine

namespace game {
class UIManager;
class BayGuide;
class GearShift;
}

namespace scenes {

struct HudInputs {
    /// The bus in play's controller (for the driving controls and the speed read-out).
    engine::VehicleController* vehicle = nullptr;
    /// Mirror cameras shown as mirror views (UIManager.Mirror).
    std::vector<engine::Camera*> mirrorCameras;
    /// The mini map's camera: drawn over the screen, so it goes with the HUD.
    engine::Camera* miniMapCamera = nullptr;
};

struct Hud {
    engine::Object* canvas = nullptr;        // the HUD canvas
    engine::Object* main = nullptr;          // UIManager.Main: everything of the driving HUD
    game::UIManager* ui = nullptr;           // created and wired here
    engine::Slider* fuelGauge = nullptr;     // 0 to 10000 of fuel used
    engine::Slider* happinessGauge = nullptr;  // 0 to 100 of discontent
    engine::Text* help = nullptr;            // the help label
    engine::Text* notice = nullptr;          // the notice label (money, passengers)
    engine::Object* waypoints = nullptr;     // the container named "Waypoints"
    engine::Object* indicatorTemplate = nullptr;  // inactive: image + distance text
    engine::Object* gearToggle = nullptr;    // GamePlayHandler.GearToggle: the lever widget
    engine::Object* gears = nullptr;         // GamePlayHandler.Gears: the lever's panel
    engine::Object* fuelPanel = nullptr;     // GamePlayHandler.PatrolSlider: gauge object

    // Added by the level interface
    engine::Text* speed = nullptr;           // the speed read-out
    game::GearShift* gearShift = nullptr;    // lamps and handle face of the lever
    game::BayGuide* bayGuide = nullptr;      // its bays are the level layout's
    engine::Object* dashboard = nullptr;     // slides with the hide/show button
    DrivingControls controls;        // the vehicle's own controls (empty without a vehicle)
    struct Buttons {
        engine::Button *engine = nullptr, *hideShow = nullptr, *mirrors = nullptr, *horn = nullptr;
        engine::Button *pause = nullptr, *sos = nullptr;
        engine::Button *resume = nullptr, *pauseRestart = nullptr, *pauseMainMenu = nullptr;
        engine::Button *sosBack = nullptr, *sosRespawn = nullptr, *sosRefuel = nullptr, *sosQuit = nullptr;
        engine::Button *nextLevel = nullptr, *winRestart = nullptr, *winMainMenu = nullptr;
        engine::Button *loseRestart = nullptr, *loseMainMenu = nullptr;
    } buttons;
};

Hud buildHud(engine::World& world, const HudInputs& inputs);

}  // namespace scenes
