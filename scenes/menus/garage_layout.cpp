#include "scenes/menus/garage_layout.h"

#include <string>

#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "game/garage/garage_panel.h"
#include "scenes/menus/menu_widgets.h"

namespace scenes::menus {

namespace {
using engine::Vec2;

game::GaragePanel& addPanel(engine::Object& o, int n) {
    switch (n) {
        case 1: return o.add<game::GaragePanel1>();
        case 2: return o.add<game::GaragePanel2>();
        case 3: return o.add<game::GaragePanel3>();
        default: return o.add<game::GaragePanel0>();
    }
}

engine::Slider& slider(engine::Object& parent, const std::string& name, Vec2 offset, float maxValue) {
    engine::Object& o = group(parent, name, offset, {400.f, 26.f});
    auto& s = o.add<engine::Slider>();
    s.minValue = 0.f;
    s.maxValue = maxValue;
    return s;
}

// Two by two buttons under the page's slider.
constexpr Vec2 kGrid[4] = {{-108.f, -20.f}, {108.f, -20.f}, {-108.f, -100.f}, {108.f, -100.f}};
constexpr Vec2 kGridButton{200.f, 64.f};
constexpr int kPercents[4] = {5, 7, 12, 15};

std::string priceText(int price) {
    std::string text = "$";  // appended: GCC 12 warns falsely on "$" + text
    text += std::to_string(price);
    return text;
}
// "+12%  $1500"
std::string stepText(int percent) {
    std::string text = "+";
    text += std::to_string(percent);
    text += "%  ";
    text += priceText(game::GaragePanel::StepPrice(percent));
    return text;
}
}  // namespace

game::GaragePanel& buildGaragePanel(engine::Object& parent, int n, const BusModel& model) {
    engine::Object& root = group(parent, "GaragePanel" + std::to_string(n), {385.f, -40.f}, {480.f, 540.f});
    // Opaque: the lit wall behind showed through as a band under the header.
    engine::Color face = palette::kPanel;
    face.a = 1.f;
    root.add<engine::Image>().color = face;
    game::GaragePanel& panel = addPanel(root, n);
    game::GaragePanel* p = &panel;

    engine::Object& header = group(root, "Header", {0.f, 236.f}, {480.f, 68.f});
    header.add<engine::Image>().color = palette::kPanelEdge;
    label(header, "Title", std::string("GARAGE - ") + kBusNames[size_t(n)], {0.f, 0.f}, {460.f, 60.f}, 30,
          palette::kNight, true);

    engine::Object& background = group(root, "Background", {0.f, -30.f}, {480.f, 470.f});

    // Tabs: engine, brake, rims, paint
    const auto on = solidSprite("TabOn", engine::Color::rgb(40, 150, 240));
    const auto off = solidSprite("TabOff", palette::kGrey);
    panel.Engineon = panel.Brakeon = panel.Rimon = panel.Painton = on;
    panel.Engineoff = panel.Brakeoff = panel.Rimoff = panel.Paintoff = off;
    struct TabSpec {
        const char* name;
        const char* text;
        void (game::GaragePanel::*select)();
    };
    const TabSpec tabs[4] = {{"EngineBtn", "ENGINE", &game::GaragePanel::EngineEnable},
                             {"BrakeBtn", "BRAKE", &game::GaragePanel::BrakeEnable},
                             {"RimBtn", "RIMS", &game::GaragePanel::RimEnable},
                             {"PaintBtn", "PAINT", &game::GaragePanel::PaintEnable}};
    engine::Image* tabImages[4] = {};
    for (int i = 0; i < 4; ++i) {
        const TabSpec& t = tabs[i];
        auto& b = button(background, t.name, {t.text, "", engine::colors::white, 20},
                         {-174.f + 116.f * float(i), 180.f}, {110.f, 60.f}, [p, select = t.select] { (p->*select)(); });
        tabImages[i] = b.get<engine::Image>();
        tabImages[i]->sprite = off;
    }
    panel.EngineBtn = *tabImages[0];
    panel.BrakeBtn = *tabImages[1];
    panel.RimBtn = *tabImages[2];
    panel.PaintBtn = *tabImages[3];

    // Pages
    auto page = [&](const char* name) -> engine::Object& {
        engine::Object& o = group(background, name, {0.f, -40.f}, {460.f, 360.f});
        o.setActive(false);
        return o;
    };
    engine::Object& enginePage = page("EngineParts");
    label(enginePage, "Caption", "TOP SPEED", {0.f, 120.f}, {400.f, 36.f}, 24, palette::kDim, true);
    panel.SpeedSlider = slider(enginePage, "SpeedSlider", {0.f, 80.f}, 130.f);
    for (int i = 0; i < 4; ++i) {
        const int percent = kPercents[i];
        auto& b = button(enginePage, "Engine" + std::to_string(i),
                         {stepText(percent), "", palette::kBlue, 22},
                         kGrid[i], kGridButton, [p, percent] { p->UpgradeEngine(percent); });
        panel.EngineButtons.push_back(b);
    }

    engine::Object& brakePage = page("BrakeParts");
    label(brakePage, "Caption", "BRAKE TORQUE", {0.f, 120.f}, {400.f, 36.f}, 24, palette::kDim, true);
    panel.BrakeSlider = slider(brakePage, "BrakeSlider", {0.f, 80.f}, 2600.f);
    for (int i = 0; i < 4; ++i) {
        const int percent = kPercents[i];
        auto& b = button(brakePage, "Brake" + std::to_string(i),
                         {stepText(percent), "", palette::kBlue, 22},
                         kGrid[i], kGridButton, [p, percent] { p->UpgradeBrake(percent); });
        panel.BrakeButtons.push_back(b);
    }

    engine::Object& rimPage = page("RimParts");
    label(rimPage, "Caption", "RIMS - each one adds to the last", {0.f, 120.f}, {440.f, 36.f}, 22, palette::kDim, true);
    const char* rimNames[3] = {"CHROME", "SPORT", "GOLD"};
    for (int i = 0; i < 3; ++i) {
        const int cost = kRimPrices[size_t(i)];
        auto& b = button(rimPage, std::string("Rim") + std::to_string(i),
                         {std::string(rimNames[i]) + "  " + priceText(cost), "gear", palette::kBlue, 24},
                         {0.f, 60.f - 80.f * float(i)}, {320.f, 64.f}, [p, cost] { p->UpgradeRim(cost); });
        panel.RimButtons.push_back(b);
    }

    engine::Object& paintPage = page("PaintParts");
    label(paintPage, "Caption", "PAINT - $200 once per colour", {0.f, 120.f}, {440.f, 36.f}, 22, palette::kDim, true);
    panel.Color = {busOwnColor(n), paintColor(n, 1), paintColor(n, 2), paintColor(n, 3)};
    const char* paintNames[4] = {"OWN  FREE", "RED  $200", "GREEN  $200", "BLUE  $200"};
    for (int value = 0; value < 4; ++value) {
        engine::Color face = panel.Color[size_t(value)];
        face.a = 1.f;
        auto& b = button(paintPage, "Paint" + std::to_string(value), {paintNames[value], "", face, 22},
                         kGrid[value] + Vec2{0.f, 40.f}, kGridButton, [p, value] { p->UpgradePaint(value); });
        // A light paint (a yellow or white bus's own) needs a dark caption to be read.
        const float luma = 0.299f * face.r + 0.587f * face.g + 0.114f * face.b;
        if (auto* caption = b.object().getInChildren<engine::Text>(true); caption && luma > 0.6f) caption->color = palette::kNight;
    }

    panel.EngineParts = enginePage;
    panel.BrakeParts = brakePage;
    panel.RimParts = rimPage;
    panel.PaintParts = paintPage;

    for (engine::Object* holder : model.rimHolders) panel.Rims.emplace_back(*holder);
    panel.thisbus = model.body;

    if (panel.sellsBus()) {
        // Until the bus is owned only its price and the buy button show.
        background.setActive(false);
        panel.Background = background;
        const int price = kBusPrices[size_t(n)];
        auto& text = label(root, "BuyText", "Price " + priceText(price) + "\nBuy it to upgrade and drive it",
                           {0.f, 60.f}, {440.f, 120.f}, 28, palette::kText, true);
        panel.BuyText = text.object();
        auto& buy = button(root, "Buybutton", {"BUY  " + priceText(price), "cart", palette::kGreen, 30},
                           {0.f, -80.f}, {300.f, 84.f}, [p, price] { p->BuyBus(price); });
        panel.Buybutton = buy.object();
    }
    root.setActive(false);
    return panel;
}

}  // namespace scenes::menus
