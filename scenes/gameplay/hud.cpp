#include "scenes/gameplay/hud.h"

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/lang/lang.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level_ui/bay_guide.h"
#include "game/level_ui/control_faces.h"
#include "game/level_ui/engine_face.h"
#include "game/level_ui/gear_shift.h"
#include "game/level_ui/help_banner.h"
#include "game/level_ui/markers.h"
#include "game/level_ui/objective_line.h"
#include "game/level_ui/parking_guide.h"
#include "game/level_ui/speed_readout.h"
#include "game/level_ui/ui_manager.h"
#include "scenes/gameplay/level_panels.h"

using engine::lang::N_;

namespace scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

using engine::icon;

constexpr Color kPanelColor = Color::rgb(24, 32, 48);  // opaque: the pop-ups behind must not show through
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
    auto& caption = text(button, "Caption", local(0, -32), {100.f, 30.f}, N_("START"), 24);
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
    if (inputs.vehicle) hud.controls = buildDrivingControls(main, *inputs.vehicle);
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

    // The controls' faces answer the keys, the pad and touches; each pedal says what it is.
    if (hud.controls.accelerator) {
        auto& faces = ctl.add<game::ControlFaces>();
        if (inputs.vehicle) faces.vehicle = *inputs.vehicle;
        engine::HoldButton* held[] = {hud.controls.steerLeft, hud.controls.steerRight, hud.controls.accelerator,
                                      hud.controls.brake};
        for (size_t i = 0; i < faces.faces.size(); ++i) {
            if (held[i] && held[i]->get<engine::Image>()) faces.faces[i] = *held[i]->get<engine::Image>();
        }
        for (auto [pedal, name] : {std::pair{hud.controls.accelerator, N_("THROTTLE")}, std::pair{hud.controls.brake, N_("BRAKE")}}) {
            const engine::Vec3 at = pedal->object().position();
            // Across the foot of the pedal: the screen's edge is right below it.
            const float foot = pedal->object().get<engine::Rect>()->size.y * 0.5f - 14.f;
            auto& label = text(main, std::string(name) + "Label", screen(at.x, at.y - foot), {130.f, 22.f}, name, 16);
            label.bold = true;
            label.outline = kOutlineColor;
        }
    }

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
    // The gear the gearbox is in, right of the speed; where the wheels point, left of it.
    auto& gearBox = element(*hud.dashboard, "GearLetter", local(175, 30), {56.f, 46.f});
    image(gearBox, nullptr, Color::rgb(46, 54, 70));
    readout.gear = text(gearBox, "Text", local(0, 0), {56.f, 46.f}, "N", 32);
    readout.gear->bold = true;
    auto& wheelTrack = element(*hud.dashboard, "WheelTrack", local(-175, 30), {130.f, 8.f});
    image(wheelTrack, nullptr, Color::rgb(70, 78, 96));
    image(element(wheelTrack, "Centre", local(0, 0), {2.f, 20.f}), nullptr, Color::rgb(150, 160, 180));
    auto& wheelMarker = element(wheelTrack, "Marker", local(0, 0), {12.f, 26.f});
    image(wheelMarker, nullptr, Color::rgb(250, 210, 60));
    readout.wheelMarker = wheelMarker;
    readout.wheelTravel = 59.f;
    if (inputs.vehicle) readout.vehicle = *inputs.vehicle;
    hud.fuelGauge =
        &gauge(*hud.dashboard, "FuelGauge", local(-130, -32), N_("Fuel used"), 10000.f, Color::rgb(240, 160, 40));
    hud.fuelPanel = &hud.fuelGauge->object();
    hud.happinessGauge = &gauge(*hud.dashboard, "HappinessGauge", local(130, -32), N_("Discontent"), 100.f, kDangerColor);

    // The help and notice labels rest invisible (scale 0) between pop-ups.
    hud.help = &text(main, "Help", screen(640, 330), {960.f, 56.f}, "", 34);
    hud.help->bold = true;
    // Drawn clear: its words show in the banner under the objective line
    // instead of over the road; the label keeps its text and its pop-up.
    hud.help->color = engine::colors::clear;
    hud.help->object().setLocalScale(0.f);
    ui.Help = *hud.help;
    hud.notice = &text(main, "Notice", screen(640, 330), {960.f, 52.f}, "", 32);
    hud.notice->bold = true;
    hud.notice->outline = kOutlineColor;
    hud.notice->object().setLocalScale(0.f);

    // The objective line under the top row, left; the stop notice under the help
    // label, below the band where a far target's indicator is pinned.
    Object& objective = element(main, "Objective", screen(258, 586), {490.f, 40.f});
    image(objective, nullptr, kBackingColor);
    auto& objectiveText = text(objective, "Text", local(0, 0), {470.f, 40.f}, "", 24, engine::TextAlign::Left);
    objectiveText.bold = true;
    auto& line = ctl.add<game::ObjectiveLine>();
    line.Help = *hud.help;
    line.Label = objectiveText;
    line.Backing = objective;
    // The help label's words, under the objective line while a pop-up runs.
    Object& banner = element(main, "HelpBanner", screen(258, 541), {490.f, 38.f});
    image(banner, nullptr, Color::rgb(200, 140, 30, 215));
    auto& bannerText = text(banner, "Text", local(0, 0), {484.f, 38.f}, "", 20);
    bannerText.bold = true;
    banner.setActive(false);
    auto& helpBanner = ctl.add<game::HelpBanner>();
    helpBanner.Help = *hud.help;
    helpBanner.Label = bannerText;
    helpBanner.Panel = banner;
    auto& stopNotice = text(main, "StopNotice", screen(640, 280), {900.f, 48.f}, "", 32, engine::TextAlign::Center,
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

    // The bay guide above it: from 30 m out, how far to go, how far off to the
    // side and how far turned, each green when good enough; past the bay, the way back.
    Object& bay = element(main, "BayGuide", screen(186, 446), {330.f, 118.f});
    image(bay, nullptr, kBackingColor);
    auto& bayAhead = text(bay, "Ahead", local(0, 36), {310.f, 32.f}, "", 24);
    bayAhead.bold = true;
    auto& bayOffset = text(bay, "Offset", local(0, 2), {310.f, 30.f}, "", 22);
    auto& bayAngle = text(bay, "Angle", local(0, -32), {310.f, 30.f}, "", 22);
    Object& backArrow = element(bay, "BackArrow", local(0, -86), {330.f, 48.f});
    image(backArrow, nullptr, Color::rgb(200, 120, 20, 220));
    auto& arrowText = text(backArrow, "Text", local(0, 0), {320.f, 44.f}, N_("\u25bc  back to the bay  \u25bc"), 24);
    arrowText.bold = true;
    backArrow.setActive(false);
    auto& bayGuide = ctl.add<game::BayGuide>();
    bayGuide.Help = *hud.help;
    bayGuide.Panel = bay;
    bayGuide.Ahead = bayAhead;
    bayGuide.Offset = bayOffset;
    bayGuide.Angle = bayAngle;
    bayGuide.BackArrow = backArrow;
    hud.bayGuide = &bayGuide;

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
    // A dark arrow a little larger behind the white one keeps it seen on a white roof or a pale sky.
    image(element(bounds, "MarkerShadow", local(0, -1), {64.f, 64.f}), icon("arrow_down"), kOutlineColor).raycastTarget =
        false;
    image(element(bounds, "Marker", local(0, 0), {56.f, 56.f}), icon("arrow_down")).raycastTarget = false;
    auto& distance = text(bounds, "Distance", local(0, -44), {110.f, 30.f}, "0m", 22);
    distance.bold = true;
    distance.outline = kOutlineColor;
    hud.indicatorTemplate->setActive(false);

    buildLevelPanels(world, ui, B);

    return hud;
}

}  // namespace scenes
