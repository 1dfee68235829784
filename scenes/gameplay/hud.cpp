#include "scenes/gameplay/hud.h"

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_ui/engine_face.h"
#include "game/level_ui/gear_shift.h"
#include "game/level_ui/markers.h"
#include "game/level_ui/objective_line.h"
#include "game/level_ui/parking_guide.h"
#include "game/level_ui/speed_readout.h"
#include "game/level_ui/ui_manager.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

using engine::icon;

constexpr Color kPanelColor = Color::rgb(24, 32, 48);  // opaque: the pop-ups behind must not show through
constexpr Color kDimColor = Color::rgb(0, 0, 0, 140);
constexpr Color kButtonColor = Color::rgb(52, 120, 200);
constexpr Color kDangerColor = Color::rgb(200, 60, 50);
constexpr Color kGoodColor = Color::rgb(60, 160, 80);
constexpr Color kMirrorFrameColor = Color::rgb(30, 30, 30);
constexpr Color kBackingColor = Color::rgb(20, 26, 38, 170);
constexpr Color kLabelColor = Color::rgb(200, 210, 225);
constexpr Color kOutlineColor = Color::rgb(10, 14, 22, 220);  // labels over the 3D view

// Offsets below are from the parent's centre; the canvas and Main are
// centred on the screen, so screen(x, y) converts screen pixels for them.
engine::Vec3 screen(float x, float y) { return {x - engine::kCanvasWidth / 2, y - engine::kCanvasHeight / 2, 0.f}; }
engine::Vec3 local(float x, float y) { return {x, y, 0.f}; }

Object& element(Object& parent, std::string name, engine::Vec3 pos, Vec2 size) {
    Object& o = parent.createChild(std::move(name));
    o.add<engine::Rect>().size = size;
    o.setLocalPosition(pos);
    return o;
}

engine::Image& image(Object& o, engine::SpriteRef sprite, Color color = engine::colors::white) {
    auto& img = o.add<engine::Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    return img;
}

engine::Text& text(Object& parent, std::string name, engine::Vec3 pos, Vec2 size, std::string s, int fontSize,
                   engine::TextAlign align = engine::TextAlign::Center, Color color = engine::colors::white) {
    auto& t = element(parent, std::move(name), pos, size).add<engine::Text>();
    t.text = std::move(s);
    t.fontSize = fontSize;
    t.align = align;
    t.color = color;
    return t;
}

engine::Button& button(Object& parent, std::string name, engine::Vec3 pos, Vec2 size, engine::SpriteRef face,
                       Color color, std::function<void()> onClick, std::string caption = {}) {
    Object& o = element(parent, std::move(name), pos, size);
    image(o, std::move(face), color);
    auto& b = o.add<engine::Button>();
    b.addListener(std::move(onClick));
    if (!caption.empty()) {
        auto& t = text(o, "Label", local(0, 0), size, std::move(caption), 28);
        t.bold = true;
    }
    return b;
}

// A round-cornered dark backing under a white icon, so it reads over the sky.
engine::Button& iconButton(Object& parent, std::string name, engine::Vec3 pos, Vec2 size, engine::SpriteRef face,
                           Color tint, std::function<void()> onClick) {
    image(element(parent, name + "Backing", pos, size + Vec2{10.f, 10.f}), nullptr, kBackingColor);
    return button(parent, std::move(name), pos, size, std::move(face), tint, std::move(onClick));
}

engine::Button& wideButton(Object& parent, std::string name, engine::Vec3 pos, std::string caption, Color color,
                           std::function<void()> onClick, Vec2 size = {280.f, 60.f}) {
    return button(parent, std::move(name), pos, size, nullptr, color, std::move(onClick), std::move(caption));
}

// A panel: a full-screen dimmer that blocks clicks to the HUD, inactive,
// whose first child is the frame the animations scale (starting at 0).
Object& panel(Object& canvas, std::string name, Vec2 frameSize, Object*& frameOut) {
    Object& p = element(canvas, std::move(name), local(0, 0), {engine::kCanvasWidth, engine::kCanvasHeight});
    image(p, nullptr, kDimColor);
    // While open, the keyboard and pad move among this panel's buttons only.
    p.add<engine::ui::FocusScope>();
    Object& frame = element(p, "Frame", local(0, 0), frameSize);
    image(frame, nullptr, kPanelColor);
    frame.setLocalScale(0.f);
    p.setActive(false);
    frameOut = &frame;
    return p;
}

// A row of a result panel: caption on the left, figure on the right.
engine::Text& figureRow(Object& parent, const char* caption, float y) {
    text(parent, std::string(caption) + "Caption", local(-120, y), {280.f, 44.f}, caption, 28, engine::TextAlign::Left,
         kLabelColor);
    auto& value =
        text(parent, std::string(caption) + "Value", local(130, y), {240.f, 44.f}, "0", 30, engine::TextAlign::Right);
    value.bold = true;
    return value;
}

engine::Slider& gauge(Object& parent, const char* name, engine::Vec3 pos, const char* caption, float max, Color fill) {
    Object& o = element(parent, name, pos, {190.f, 20.f});
    auto& s = o.add<engine::Slider>();
    s.maxValue = max;
    s.fillColor = fill;
    text(o, "Caption", local(0, 24), {190.f, 26.f}, caption, 20, engine::TextAlign::Center, kLabelColor);
    return s;
}

// A thin border around a mirror view; the view itself is the camera's viewport.
Object& mirrorFrame(Object& parent, std::string name, float cx, float cy, Vec2 size) {
    Object& f = element(parent, std::move(name), screen(cx, cy), size);
    constexpr float edge = 5.f;
    const float hx = size.x / 2, hy = size.y / 2;
    image(element(f, "Top", local(0, hy), {size.x + 2 * edge, edge}), nullptr, kMirrorFrameColor);
    image(element(f, "Bottom", local(0, -hy), {size.x + 2 * edge, edge}), nullptr, kMirrorFrameColor);
    image(element(f, "Left", local(-hx, 0), {edge, size.y + 2 * edge}), nullptr, kMirrorFrameColor);
    image(element(f, "Right", local(hx, 0), {edge, size.y + 2 * edge}), nullptr, kMirrorFrameColor);
    return f;
}

// The engine button says what it does: a coloured face with the glyph the UI
// controller sets and a START or STOP caption under it. Returns the glyph.
Object& dressEngineButton(Object& button, const engine::SpriteRef& startFace) {
    auto* backing = button.get<engine::Image>();
    if (!backing) backing = &image(button, nullptr);
    backing->sprite = nullptr;
    Object& glyph = element(button, "Glyph", local(0, 14), {58.f, 58.f});
    image(glyph, startFace).raycastTarget = false;
    auto& caption = text(button, "Caption", local(0, -32), {100.f, 30.f}, "START", 24);
    caption.bold = true;
    auto& face = button.add<game::EngineButtonFace>();
    face.Glyph = *glyph.get<engine::Image>();
    face.Backing = *backing;
    face.Caption = caption;
    face.StartFace = startFace;
    return glyph;
}

}  // namespace

Hud buildHud(engine::World& world, const HudInputs& inputs) {
    Hud hud;
    auto& ctl = world.create("UIManager");
    game::UIManager& ui = ctl.add<game::UIManager>();
    hud.ui = &ui;

    hud.canvas = &world.create("HUD");
    hud.canvas->add<engine::Canvas>();
    // The keys that drive must never move or press the HUD's buttons.
    hud.canvas->add<engine::ui::FocusOnlyInPanels>();
    hud.canvas->add<engine::Rect>().size = {engine::kCanvasWidth, engine::kCanvasHeight};
    hud.canvas->setLocalPosition({engine::kCanvasWidth / 2, engine::kCanvasHeight / 2, 0.f});
    Object& canvas = *hud.canvas;
    hud.main = &element(canvas, "Main", local(0, 0), {engine::kCanvasWidth, engine::kCanvasHeight});
    Object& main = *hud.main;
    ui.Main = main;
    auto& B = hud.buttons;

    // Top left: pause and SOS.
    B.pause = &iconButton(main, "PauseButton", screen(52, 668), {76.f, 76.f}, icon("pause"), engine::colors::white,
                          [&ui] { ui.OpenPause(); });
    B.sos = &iconButton(main, "SOSButton", screen(138, 668), {76.f, 76.f}, icon("sos"), Color::rgb(255, 120, 100),
                        [&ui] { ui.OpenSOS(); });

    // Mirror views along the top, either side of the vehicle's mini map (x 512 to 768), with
    // their frames; both toggle together.
    const Vec2 mirrorSize{250.f, 100.f};
    const float mirrorX[2] = {360.f, 920.f};
    for (size_t i = 0; i < inputs.mirrorCameras.size(); ++i) {
        engine::Camera* cam = inputs.mirrorCameras[i];
        if (!cam) continue;
        const float cx = mirrorX[i % 2], cy = 660.f;
        cam->viewport = {(cx - mirrorSize.x / 2) / engine::kCanvasWidth,
                         (cy - mirrorSize.y / 2) / engine::kCanvasHeight, mirrorSize.x / engine::kCanvasWidth,
                         mirrorSize.y / engine::kCanvasHeight};
        ui.Mirror.emplace_back(cam->object());
        ui.Mirror.emplace_back(mirrorFrame(main, "MirrorFrame" + std::to_string(i), cx, cy, mirrorSize));
    }

    if (inputs.miniMapCamera) ui.MiniMap = inputs.miniMapCamera->object();

    // Right side: mirrors toggle and horn above the vehicle's engine switch and lever.
    B.mirrors = &iconButton(main, "MirrorsButton", screen(1228, 668), {76.f, 76.f}, icon("mirror"),
                            engine::colors::white, [&ui] { ui.MirrorsOnOff(); });
    B.horn = &iconButton(main, "HornButton", screen(1190, 470), {84.f, 84.f}, icon("horn"), engine::colors::white,
                         [&ui] { ui.Horn(); });
    ui.EngineOn = icon("engine_on");
    ui.EngineOff = icon("engine_off");

    // The vehicle's own controls; the engine face and the lever display sit on them when they exist.
    if (inputs.vehicle) hud.controls = engine::buildDrivingControls(main, *inputs.vehicle);
    if (hud.controls.engineSwitch) {
        B.engine = hud.controls.engineSwitch;
    } else {
        // Without the vehicle's controls the face doubles as the switch.
        B.engine = &iconButton(main, "EngineButton", screen(1190, 330), {100.f, 100.f}, ui.EngineOn,
                               engine::colors::white, [&ui] {
                                   if (!ui.Player) return;
                                   if (auto* v = ui.Player->get<engine::VehicleController>()) v->toggleEngine();
                               });
    }
    ui.Enginebtn = dressEngineButton(B.engine->object(), ui.EngineOn);
    auto& engineHint = text(main, "EngineHint", screen(640, 240), {720.f, 44.f}, game::EngineOffHint::kText, 30,
                            engine::TextAlign::Center, Color::rgb(255, 200, 60));
    engineHint.bold = true;
    engineHint.outline = kOutlineColor;
    auto& hint = ctl.add<game::EngineOffHint>();
    hint.Vehicle = inputs.vehicle;
    hint.Label = engineHint;

    // Drive/reverse lever between its D and R lamps; the lever's own face is the handle face.
    Object* lever = hud.controls.gearLever ? &hud.controls.gearLever->object() : nullptr;
    const engine::Vec3 leverAt = lever ? lever->position() : engine::Vec3{1060.f, 340.f, 0.f};
    hud.gears = &element(main, "Gears", screen(leverAt.x, leverAt.y), {84.f, 272.f});
    image(*hud.gears, nullptr, kBackingColor);
    // The lever reads 0 (drive) with its handle at the bottom: D below, R above.
    auto& lampD = image(element(*hud.gears, "D", local(0, -112), {40.f, 40.f}), icon("drive"), kGoodColor);
    auto& lampR = image(element(*hud.gears, "R", local(0, 112), {40.f, 40.f}), icon("reverse"), kDangerColor);
    if (lever) {
        lever->setParent(hud.gears, true);
    } else {
        lever = &element(*hud.gears, "GearToggle", local(0, 0), {60.f, 180.f});
        lever->add<engine::Scrollbar>().vertical = true;
    }
    if (!lever->get<engine::Image>()) image(*lever, nullptr, kLabelColor);
    auto& shift = hud.gears->add<game::GearShift>();
    shift.Gear = *lever;
    shift.Handle = *lever;
    shift.D_Gear = icon("arrow_up");
    shift.R_Gear = icon("arrow_down");
    shift.D = lampD;
    shift.R = lampR;
    auto& face = *lever->get<engine::Image>();
    face.sprite = shift.D_Gear;
    face.color = kLabelColor;
    lampR.object().setActive(false);
    hud.gearShift = &shift;
    hud.gearToggle = lever;

    // Dashboard at the bottom: it rides on the hide/show button.
    ui.HideImage = icon("dashboard_hide");
    ui.ShowImage = icon("dashboard_show");
    B.hideShow = &button(main, "HideShowBtn", local(0, -185), {96.f, 34.f}, ui.HideImage, engine::colors::white,
                         [&ui] { ui.HideShowDashboard(); });
    ui.HideShowBtn = B.hideShow->object();
    hud.dashboard = &element(B.hideShow->object(), "Dashboard", local(0, -84), {500.f, 128.f});
    image(*hud.dashboard, nullptr, kPanelColor);
    hud.speed = &text(*hud.dashboard, "Speed", local(0, 30), {220.f, 46.f}, "0 km/h", 36);
    hud.speed->bold = true;
    auto& readout = hud.dashboard->add<game::SpeedReadout>();
    readout.label = *hud.speed;
    if (inputs.vehicle) readout.vehicle = *inputs.vehicle;
    hud.fuelGauge =
        &gauge(*hud.dashboard, "FuelGauge", local(-130, -32), "Fuel used", 10000.f, Color::rgb(240, 160, 40));
    hud.fuelPanel = &hud.fuelGauge->object();
    hud.happinessGauge = &gauge(*hud.dashboard, "HappinessGauge", local(130, -32), "Discontent", 100.f, kDangerColor);

    // The help and notice labels rest invisible (scale 0) between pop-ups.
    hud.help = &text(main, "Help", screen(640, 330), {960.f, 56.f}, "", 34);
    hud.help->bold = true;
    hud.help->outline = kOutlineColor;
    hud.help->object().setLocalScale(0.f);
    ui.Help = *hud.help;
    hud.notice = &text(main, "Notice", screen(640, 330), {960.f, 52.f}, "", 32);
    hud.notice->bold = true;
    hud.notice->outline = kOutlineColor;
    hud.notice->object().setLocalScale(0.f);

    // The objective line under the top row, left; the stop notice over the road.
    Object& objective = element(main, "Objective", screen(258, 586), {490.f, 40.f});
    image(objective, nullptr, kBackingColor);
    auto& objectiveText = text(objective, "Text", local(0, 0), {470.f, 40.f}, "", 24, engine::TextAlign::Left);
    objectiveText.bold = true;
    auto& line = ctl.add<game::ObjectiveLine>();
    line.Help = *hud.help;
    line.Label = objectiveText;
    line.Backing = objective;
    auto& stopNotice = text(main, "StopNotice", screen(640, 500), {900.f, 48.f}, "", 32, engine::TextAlign::Center,
                            Color::rgb(120, 235, 140));
    stopNotice.bold = true;
    stopNotice.outline = kOutlineColor;
    stopNotice.object().setActive(false);
    ctl.add<game::StopNotice>().Label = stopNotice;

    // The parking guide, on the left above the steering buttons: how far the tail still has to go.
    Object& guide = element(main, "ParkingGuide", screen(186, 330), {330.f, 78.f});
    image(guide, nullptr, kBackingColor);
    auto& guideText = text(guide, "Text", local(0, 13), {310.f, 36.f}, "", 26);
    guideText.bold = true;
    image(element(guide, "Track", local(0, -22), {290.f, 14.f}), nullptr, Color::rgb(60, 66, 80));
    auto& guideBar = image(element(guide, "Bar", local(0, -22), {290.f, 14.f}), nullptr, kGoodColor);
    auto& parking = ctl.add<game::ParkingGuide>();
    parking.Panel = guide;
    parking.Label = guideText;
    parking.Bar = guideBar;

    // Waypoint indicators live above the HUD, below the panels.
    hud.waypoints = &element(canvas, "Waypoints", local(0, 0), {engine::kCanvasWidth, engine::kCanvasHeight});
    // They keep off the controls: the top row (mirrors, mini map, objective line),
    // the bottom row (steering, dashboard, pedals) and the right-hand column.
    auto& area = hud.waypoints->add<game::WaypointArea>();
    area.min = {0.f, 200.f};
    area.max = {1000.f, 550.f};
    hud.indicatorTemplate = &element(canvas, "IndicatorTemplate", local(0, 0), {60.f, 90.f});
    // The first image is what keeps the indicator inside the screen: an unseen box
    // round the arrow and its distance, so a pinned label is never cut by the edge.
    Object& bounds = element(*hud.indicatorTemplate, "Bounds", local(0, 0), {110.f, 124.f});
    image(bounds, nullptr, engine::colors::clear).raycastTarget = false;
    image(element(bounds, "Marker", local(0, 0), {56.f, 56.f}), icon("arrow_down")).raycastTarget = false;
    auto& distance = text(bounds, "Distance", local(0, -44), {110.f, 30.f}, "0m", 22);
    distance.bold = true;
    distance.outline = kOutlineColor;
    hud.indicatorTemplate->setActive(false);

    // Pause panel.
    Object* frame = nullptr;
    ui.PausePanel = panel(canvas, "PausePanel", {440.f, 380.f}, frame);
    text(*frame, "Title", local(0, 135), {400.f, 60.f}, "Paused", 44).bold = true;
    B.resume = &wideButton(*frame, "Resume", local(0, 45), "Resume", kGoodColor, [&ui] { ui.ClosePause(); });
    B.pauseRestart = &wideButton(*frame, "Restart", local(0, -35), "Restart", kButtonColor, [&ui] { ui.Restart(); });
    B.pauseMainMenu =
        &wideButton(*frame, "MainMenu", local(0, -115), "Main Menu", kButtonColor, [&ui] { ui.MainMenu(); });

    // SOS panel.
    ui.SoSPanel = panel(canvas, "SoSPanel", {620.f, 440.f}, frame);
    text(*frame, "Title", local(0, 165), {560.f, 60.f}, "SOS", 48).bold = true;
    text(*frame, "RefuelCaption", local(-110, 90), {300.f, 44.f}, "Refuel price", 28, engine::TextAlign::Left,
         kLabelColor);
    ui.RefuelText = text(*frame, "RefuelText", local(140, 90), {200.f, 44.f}, "$50", 32, engine::TextAlign::Right);
    text(*frame, "CashCaption", local(-110, 40), {300.f, 44.f}, "Your cash", 28, engine::TextAlign::Left, kLabelColor);
    ui.CashText = text(*frame, "CashText", local(140, 40), {200.f, 44.f}, "0", 32, engine::TextAlign::Right);
    B.sosBack =
        &wideButton(*frame, "Back", local(-145, -50), "Back", kButtonColor, [&ui] { ui.CloseSOS(); }, {260.f, 62.f});
    B.sosRespawn = &wideButton(*frame, "Respawn", local(145, -50), "Respawn", kButtonColor,
                               [&ui] {
                                   ui.ResetPosition();
                                   ui.CloseSOS();
                               },
                               {260.f, 62.f});
    B.sosRefuel =
        &wideButton(*frame, "Refuel", local(-145, -135), "Refuel", kGoodColor, [&ui] { ui.Refuel(); }, {260.f, 62.f});
    B.sosQuit =
        &wideButton(*frame, "Quit", local(145, -135), "Quit", kDangerColor, [&ui] { ui.Lose(); }, {260.f, 62.f});
    ui.SOSBack = *B.sosBack;
    ui.SOSRespawn = *B.sosRespawn;
    ui.SOSRefuel = *B.sosRefuel;
    ui.SOSQuit = *B.sosQuit;

    // Win panel: the next-level button is the frame's child at index 2.
    ui.WinPanel = panel(canvas, "WinPanel", {640.f, 520.f}, frame);
    text(*frame, "Title", local(0, 210), {600.f, 60.f}, "Level Complete", 44).bold = true;
    Object& winFigures = element(*frame, "Figures", local(0, 40), {560.f, 260.f});
    B.nextLevel = &wideButton(*frame, "NextLevel", local(0, -148), "Next Level", kGoodColor, [&ui] { ui.NextLevel(); },
                              {320.f, 60.f});
    B.winRestart = &wideButton(*frame, "Restart", local(-150, -220), "Restart", kButtonColor, [&ui] { ui.Restart(); },
                               {260.f, 56.f});
    B.winMainMenu = &wideButton(*frame, "MainMenu", local(150, -220), "Main Menu", kButtonColor,
                                [&ui] { ui.MainMenu(); }, {260.f, 56.f});
    ui.EarningText = figureRow(winFigures, "Earning", 100);
    ui.HappinessText = figureRow(winFigures, "Multiplier", 50);
    ui.TotalText = figureRow(winFigures, "Total", 0);
    ui.DistanceText = figureRow(winFigures, "Distance", -50);
    ui.ScoreText = figureRow(winFigures, "Score", -100);

    // Lose panel.
    ui.LosePanel = panel(canvas, "LosePanel", {640.f, 440.f}, frame);
    text(*frame, "Title", local(0, 170), {600.f, 60.f}, "Level Failed", 44).bold = true;
    Object& loseFigures = element(*frame, "Figures", local(0, 30), {560.f, 210.f});
    B.loseRestart = &wideButton(*frame, "Restart", local(-150, -160), "Restart", kButtonColor, [&ui] { ui.Restart(); },
                                {260.f, 56.f});
    B.loseMainMenu = &wideButton(*frame, "MainMenu", local(150, -160), "Main Menu", kButtonColor,
                                 [&ui] { ui.MainMenu(); }, {260.f, 56.f});
    ui.LoseEarningText = figureRow(loseFigures, "Earning", 75);
    ui.LoseHappinessText = figureRow(loseFigures, "Multiplier", 25);
    ui.LoseTotalText = figureRow(loseFigures, "Total", -25);
    ui.LoseDistanceText = figureRow(loseFigures, "Distance", -75);

    return hud;
}

}  // namespace scenes
