#pragma once
// A bus's garage panel in the main menu: buys the bus (buses 1 to 3), engine
// and brake steps, rim variants and paint, all stored under that bus's keys.
// One behaviour for the four buses; GaragePanel0..3 only fix the number, so
// "GaragePanel2.UpgradeEngine" names the same operation as on any panel.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/garage/garage_offers.h"

namespace game {

class GaragePanel : public engine::Behaviour {
public:
    /// Price of an engine or brake step: 5, 7, 12, 15 per cent cost 500,
    /// 1000, 1500, 2000; any other percentage costs 0.
    static int StepPrice(int Percent);
    static constexpr int kPaintPrice = 200;

    explicit GaragePanel(int bus) : bus_(bus) {}
    int busNumber() const { return bus_; }
    /// Panels of buses 1 to 3 also sell their bus.
    bool sellsBus() const { return bus_ != 0; }

    // Tabs: their images with off/on sprites, and their pages
    engine::Ref<engine::Image> RimBtn, PaintBtn, BrakeBtn, EngineBtn;
    engine::SpriteRef Rimoff, Rimon, Paintoff, Painton, Brakeoff, Brakeon, Engineoff, Engineon;
    engine::Ref<engine::Object> RimParts, PaintParts, BrakeParts, EngineParts;

    // One button per step or variant, in buying order
    std::vector<engine::Ref<engine::Button>> EngineButtons, BrakeButtons, RimButtons;

    // The bus model: rim holders of its wheels (child k is variant k) and body material
    std::vector<engine::Ref<engine::Object>> Rims;
    std::array<engine::Color, 4> Color{};  // [0] own colour, [1] red, [2] green, [3] blue
    engine::MaterialRef thisbus;

    engine::Ref<engine::Slider> SpeedSlider, BrakeSlider;

    // Selling the bus (panels 1 to 3)
    engine::Ref<engine::Object> Background;  // shown once owned
    engine::Ref<engine::Object> Buybutton, BuyText;

    // The look of the offers, kept up to date with the cash and the keys
    std::vector<OfferView> EngineOffers, BrakeOffers, RimOffers, PaintOffers;
    OfferView BusOffer;                          // panels 1 to 3: the buy button and its price
    engine::Ref<engine::Text> SpeedFigure, BrakeFigure;  // beside the sliders
    /// A bus not owned yet: its figures beside the best of the buses owned.
    engine::Ref<engine::Text> LockedSpeed, LockedBrake, OwnedSpeed, OwnedBrake;

    /// Brings every offer's look, the figures and the locked bus's card up to date.
    void showOffers();

    /// The first showing: ownership, sliders, step rule, engine tab.
    void Initialise();
    bool initialised() const { return initialised_; }

    void EngineEnable();
    void BrakeEnable();
    void RimEnable();
    void PaintEnable();

    void UpgradeEngine(int Percent);
    void ConfirmUpgradeEngine(float Percent, int c);
    void UpgradeBrake(int Percent);
    /// Percent has no effect: every brake step adds 500.
    void ConfirmUpgradeBrake(float Percent, int c);
    void UpgradeRim(int cost);
    void UpgradePaint(int value);
    void ConfirmPaint(int cost, int value);
    /// Panels 1 to 3 only; on panel 0 it does nothing.
    void BuyBus(int cost);

protected:
    void start() override { Initialise(); }
    void update() override { showOffers(); }

private:
    enum class Tab { Rim, Paint, Brake, Engine };
    void selectTab(Tab tab);
    void showOwned();
    int cash() const;

    int bus_;
    bool initialised_ = false;
};

// The four panels by name, as the layout and the script console know them.
class GaragePanel0 : public GaragePanel {
public:
    GaragePanel0() : GaragePanel(0) {}
};
class GaragePanel1 : public GaragePanel {
public:
    GaragePanel1() : GaragePanel(1) {}
};
class GaragePanel2 : public GaragePanel {
public:
    GaragePanel2() : GaragePanel(2) {}
};
class GaragePanel3 : public GaragePanel {
public:
    GaragePanel3() : GaragePanel(3) {}
};

/// Makes exactly buttons[next] interactable (none once every step is bought).
void applyStepRule(const std::vector<engine::Ref<engine::Button>>& buttons, int next);

}  // namespace game
