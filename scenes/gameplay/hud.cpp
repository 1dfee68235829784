#include "scenes/gameplay/hud.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level_ui/ui_manager.h"

namespace scenes {

// Placeholder: the gauges, labels and the controller, without the layout.
Hud buildHud(engine::World& world, const HudInputs&) {
    Hud hud;
    hud.canvas = &world.create("HUD");
    hud.canvas->add<engine::Canvas>();
    hud.canvas->add<engine::Rect>().size = {1280.f, 720.f};
    hud.canvas->setLocalPosition({640.f, 360.f, 0.f});
    hud.main = &hud.canvas->createChild("Main");
    auto gauge = [&](const char* name, float max) {
        auto& o = hud.main->createChild(name);
        o.add<engine::Rect>();
        auto& s = o.add<engine::Slider>();
        s.maxValue = max;
        return &o;
    };
    hud.fuelPanel = gauge("FuelGauge", 10000.f);
    hud.fuelGauge = hud.fuelPanel->get<engine::Slider>();
    hud.happinessGauge = gauge("HappinessGauge", 100.f)->get<engine::Slider>();
    auto label = [&](const char* name) {
        auto& o = hud.main->createChild(name);
        o.add<engine::Rect>();
        o.setLocalScale(0.f);
        return &o.add<engine::Text>();
    };
    hud.help = label("Help");
    hud.notice = label("Notice");
    hud.waypoints = &hud.canvas->createChild("Waypoints");
    hud.indicatorTemplate = &hud.canvas->createChild("IndicatorTemplate");
    hud.indicatorTemplate->setActive(false);
    hud.gears = &hud.main->createChild("Gears");
    hud.gearToggle = &hud.gears->createChild("GearToggle");
    auto& ctl = world.create("UIManager");
    hud.ui = &ctl.add<game::UIManager>();
    hud.ui->Main = *hud.main;
    hud.ui->Help = *hud.help;
    return hud;
}

}  // namespace scenes
