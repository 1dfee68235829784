/*
 * Sells a bus, its engine, brake and rim parts and its paint, and keeps the panel's look in step.
 * State is split in two: purchases and figures sit in the preference store under keys built from
 * bus_, while the money sits in the record that garageRecord() returns. A purchase compares the
 * price with cash(), writes its keys, takes the money and saves the record. ConfirmUpgradeEngine
 * and ConfirmUpgradeBrake rely on their Upgrade callers for the price check, whereas ConfirmPaint
 * makes its own. showOffers rereads both stores on every update, so the purchase code need not
 * refresh the offers itself.
 */
#include "game/garage/garage_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/saturating.h"
#include "engine/store/pref_store.h"
#include "game/core/pref_keys.h"
#include "game/garage/cash_desk.h"
#include "game/garage/garage_record.h"
#include "game/garage/rim_holder.h"
#include "game/sound/audio_clips_source.h"

namespace game {

namespace {

// The main menu owns the cash label and the popup; a panel outside the menu
// (tests, the console) still keeps the record right.
void showCash() {
    if (CashDesk::instance) CashDesk::instance->ShowCash();
}

void insufficientCash() {
    if (CashDesk::instance) CashDesk::instance->InsufficientCashShow();
}

// Takes the money through the cash desk when there is one. Otherwise it lowers the record itself
// and saves at once, so a caller that changes the record afterwards has to save again.
void debit(int cost) {
    if (CashDesk::instance) {
        CashDesk::instance->deduction(cost);
        return;
    }
    garageRecord().Cash -= cost;
    saveProgress();
}

// Paints 1, 2, 3 are bought under the Red, Green and Blue keys.
std::string paintBoughtKey(int bus, int value) {
    // Anything but 1 or 2 ends up at the Blue key, so the value must already be known to lie in 1
    // to 3; the callers test that range first.
    return value == 1 ? keys::busPaintRedKey(bus) : value == 2 ? keys::busPaintGreenKey(bus) : keys::busPaintBlueKey(bus);
}

void setActive(const engine::Ref<engine::Object>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

int GaragePanel::StepPrice(int Percent) {
    switch (Percent) {
        case 5: return 500;
        case 7: return 1000;
        case 12: return 1500;
        case 15: return 2000;
        default: return 0;
    }
}

// The number of parts bought doubles as the index of the next one to buy. With four buttons, next
// = 2 leaves just the third one live, and next = 4 matches no index and disables them all.
void applyStepRule(const std::vector<engine::Ref<engine::Button>>& buttons, int next) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) buttons[i]->interactable = static_cast<int>(i) == next;
    }
}

int GaragePanel::cash() const { return garageRecord().Cash; }

void GaragePanel::showOwned() {
    setActive(Background, true);
    setActive(Buybutton, false);
    setActive(BuyText, false);
}

void GaragePanel::Initialise() {
    // start() and an outside caller may both get here; the flag lets the first call do the work
    // and turns later ones into no-ops.
    if (initialised_) return;
    initialised_ = true;
    auto& store = engine::prefs();
    if (sellsBus() && store.getInt(keys::busesOwnKey(bus_)) == 1) showOwned();
    if (SpeedSlider) SpeedSlider->setValue(float(store.getInt(keys::busSpeedKey(bus_))));
    if (BrakeSlider) BrakeSlider->setValue(float(store.getInt(keys::busBrakeKey(bus_))));
    // The parts counts come from the store, so a panel opened in a new session resumes at the step
    // where buying stopped.
    applyStepRule(EngineButtons, store.getInt(keys::busEnginePartsKey(bus_)));
    applyStepRule(BrakeButtons, store.getInt(keys::busBrakePartsKey(bus_)));
    applyStepRule(RimButtons, store.getInt(keys::busRimPartsKey(bus_)));
    EngineEnable();
    // Fills in the offers now instead of leaving them unset until the first update().
    showOffers();
}

// Works from one reading of the cash and the parts counts, so the engine, brake and rim offers are
// judged against the same state. An offer's position in its list is its step number, which is why
// the lists must be in buying order.
void GaragePanel::showOffers() {
    const auto& store = engine::prefs();
    const int money = cash();
    const int engineBought = store.getInt(keys::busEnginePartsKey(bus_));
    const int brakeBought = store.getInt(keys::busBrakePartsKey(bus_));
    const int rimsBought = store.getInt(keys::busRimPartsKey(bus_));
    for (size_t i = 0; i < EngineOffers.size(); ++i)
        showOffer(EngineOffers[i], stepOffer(int(i), engineBought, EngineOffers[i].cost, money));
    for (size_t i = 0; i < BrakeOffers.size(); ++i)
        showOffer(BrakeOffers[i], stepOffer(int(i), brakeBought, BrakeOffers[i].cost, money));
    for (size_t i = 0; i < RimOffers.size(); ++i)
        showOffer(RimOffers[i], stepOffer(int(i), rimsBought, RimOffers[i].cost, money, true));
    const int chosen = store.getInt(keys::busPaintKey(bus_));
    for (size_t v = 0; v < PaintOffers.size(); ++v) {
        // The range test has to come before the key lookup: v = 0 is the bus's own colour, which
        // has no bought key and would otherwise be looked up under Blue.
        const bool bought = v >= 1 && v <= 3 && store.getInt(paintBoughtKey(bus_, int(v))) == 1;
        showOffer(PaintOffers[v], paintOffer(int(v), bought, chosen, PaintOffers[v].cost, money));
    }
    const int speed = store.getInt(keys::busSpeedKey(bus_));
    const int brake = store.getInt(keys::busBrakeKey(bus_));
    if (SpeedFigure) SpeedFigure->text = std::to_string(speed) + " km/h";
    if (BrakeFigure) BrakeFigure->text = std::to_string(brake);
    // Panel 0 stops here, so its BusOffer and the four comparison labels are never touched.
    if (!sellsBus()) return;
    showOffer(BusOffer, busOffer(store.getInt(keys::busesOwnKey(bus_)) == 1, BusOffer.cost, money));
    // The best of the buses owned, to compare with.
    int bestSpeed = 0, bestBrake = 0;
    // Speed and brake are maximised separately and may come from different buses: owned buses with
    // 60 and 3000, and 50 and 4000, show 60 and 4000. With no bus marked as owned both stay 0.
    for (int n = 0; n < 4; ++n) {
        if (store.getInt(keys::busesOwnKey(n)) != 1) continue;
        bestSpeed = std::max(bestSpeed, store.getInt(keys::busSpeedKey(n)));
        bestBrake = std::max(bestBrake, store.getInt(keys::busBrakeKey(n)));
    }
    if (LockedSpeed) LockedSpeed->text = std::to_string(speed) + " km/h";
    if (LockedBrake) LockedBrake->text = std::to_string(brake);
    if (OwnedSpeed) OwnedSpeed->text = std::to_string(bestSpeed) + " km/h";
    if (OwnedBrake) OwnedBrake->text = std::to_string(bestBrake);
}

// One pass over the table switches the chosen tab on and the other three off, so two pages cannot
// be left open together. Images and pages that are not wired are skipped.
void GaragePanel::selectTab(Tab tab) {
    playButtonClick();
    // The entries hold references to the panel's own members, so the table copies no handles and
    // is meant to live just for this call.
    struct Entry {
        Tab tab;
        const engine::Ref<engine::Image>& image;
        const engine::SpriteRef& off;
        const engine::SpriteRef& on;
        const engine::Ref<engine::Object>& page;
    };
    const Entry entries[] = {
        {Tab::Rim, RimBtn, Rimoff, Rimon, RimParts},
        {Tab::Paint, PaintBtn, Paintoff, Painton, PaintParts},
        {Tab::Brake, BrakeBtn, Brakeoff, Brakeon, BrakeParts},
        {Tab::Engine, EngineBtn, Engineoff, Engineon, EngineParts},
    };
    for (const Entry& e : entries) {
        const bool chosen = e.tab == tab;
        if (e.image) e.image->sprite = chosen ? e.on : e.off;
        setActive(e.page, chosen);
    }
}

void GaragePanel::EngineEnable() { selectTab(Tab::Engine); }
void GaragePanel::BrakeEnable() { selectTab(Tab::Brake); }
void GaragePanel::RimEnable() { selectTab(Tab::Rim); }
void GaragePanel::PaintEnable() { selectTab(Tab::Paint); }

void GaragePanel::UpgradeEngine(int Percent) {
    playButtonClick();
    const int price = StepPrice(Percent);
    // Having exactly the price is enough: with 1000 in cash the 7 per cent step goes through and
    // leaves 0.
    if (price > cash()) {
        insufficientCash();
        return;
    }
    ConfirmUpgradeEngine(float(Percent), price);
}

// Applies the step without looking at the cash, so the caller must have done so. The percentage is
// taken from the current speed, not the stock one, which makes successive steps compound.
void GaragePanel::ConfirmUpgradeEngine(float Percent, int c) {
    auto& store = engine::prefs();
    const int k = store.getInt(keys::busEnginePartsKey(bus_));
    const int s = store.getInt(keys::busSpeedKey(bus_));
    // Single precision, truncated: 45 through 5, 7, 12, 15 % gives 47, 50, 56, 64.
    const float raised = Percent / 100.f * float(s) + float(s);
    store.setInt(keys::busSpeedKey(bus_), static_cast<int>(raised));
    // The slider is set from the stored whole number, so it shows the truncated speed and not the
    // fraction in raised.
    if (SpeedSlider) SpeedSlider->setValue(float(store.getInt(keys::busSpeedKey(bus_))));
    store.setInt(keys::busEnginePartsKey(bus_), k + 1);
    // The record is lowered before showCash() and saveProgress(), so that the save carries the new
    // amount.
    garageRecord().Cash -= c;
    showCash();
    saveProgress();
    applyStepRule(EngineButtons, k + 1);
}

void GaragePanel::UpgradeBrake(int Percent) {
    playButtonClick();
    const int price = StepPrice(Percent);
    if (price > cash()) {
        insufficientCash();
        return;
    }
    ConfirmUpgradeBrake(float(Percent), price);
}

// Follows the engine step, but with a fixed gain: the stored brake figure rises by 500 whichever
// button was pressed. It too expects the price to have been checked.
void GaragePanel::ConfirmUpgradeBrake(float, int c) {
    auto& store = engine::prefs();
    const int k = store.getInt(keys::busBrakePartsKey(bus_));
    store.setInt(keys::busBrakeKey(bus_), store.getInt(keys::busBrakeKey(bus_)) + 500);
    if (BrakeSlider) BrakeSlider->setValue(float(store.getInt(keys::busBrakeKey(bus_))));
    store.setInt(keys::busBrakePartsKey(bus_), k + 1);
    garageRecord().Cash -= c;
    showCash();
    saveProgress();
    applyStepRule(BrakeButtons, k + 1);
}

void GaragePanel::UpgradeRim(int cost) {
    playButtonClick();
    if (cost > cash()) {
        insufficientCash();
        return;
    }
    auto& store = engine::prefs();
    // The new count is also the number of the variant just bought. With one part owned, k becomes
    // 2: variant 2 appears on the wheels and RimButtons[2], the third button, is the next one
    // live.
    const int k = store.getInt(keys::busRimPartsKey(bus_)) + 1;
    store.setInt(keys::busRimPartsKey(bus_), k);
    // Earlier variants stay shown: the rim art is drawn to be stacked.
    for (const auto& holder : Rims) {
        if (const RimHolder* rims = holder ? holder->get<RimHolder>() : nullptr) rims->show(k);
    }
    garageRecord().Cash -= cost;
    showCash();
    applyStepRule(RimButtons, k);
    saveProgress();
}

void GaragePanel::UpgradePaint(int value) {
    playButtonClick();
    auto& store = engine::prefs();
    // The bus's own colour is free, so this path checks no cash and saves no record; just the
    // chosen paint changes in the store.
    if (value == 0) {
        if (thisbus) thisbus->color = Color[0];
        store.setInt(keys::busPaintKey(bus_), 0);
        return;
    }
    if (value < 1 || value > 3) return;  // the layout binds 0 to 3 only
    if (store.getInt(paintBoughtKey(bus_, value)) == 1) {
        // Bought once, chosen freely ever after.
        if (thisbus) thisbus->color = Color[size_t(value)];
        store.setInt(keys::busPaintKey(bus_), value);
        return;
    }
    ConfirmPaint(kPaintPrice, value);
}

// Checks cash and range itself, so it can be called directly as well as from UpgradePaint. It does
// not look whether the paint is already bought; UpgradePaint settles that beforehand.
void GaragePanel::ConfirmPaint(int cost, int value) {
    if (cost > cash()) {
        insufficientCash();
        return;
    }
    if (value < 1 || value > 3) return;
    auto& store = engine::prefs();
    if (thisbus) thisbus->color = Color[size_t(value)];
    // Bought and chosen are separate keys: this one stays 1 when another colour is picked later,
    // which is what lets the player return to the paint without paying.
    store.setInt(paintBoughtKey(bus_, value), 1);
    debit(cost);
    store.setInt(keys::busPaintKey(bus_), value);
    saveProgress();
}

void GaragePanel::BuyBus(int cost) {
    // Leaves before the click sound, so on panel 0 the call is silent as well as without effect.
    if (!sellsBus()) return;
    playButtonClick();
    if (cost > cash()) {
        insufficientCash();
        return;
    }
    debit(cost);
    showOwned();
    engine::prefs().setInt(keys::busesOwnKey(bus_), 1);
    // The count is raised after debit(), which may already have saved, so the saveProgress() below
    // is needed to store it. Saturating addition holds the count at its maximum instead of
    // overflowing.
    garageRecord().BusesUnlocked = engine::saturatingAdd(garageRecord().BusesUnlocked, 1);
    saveProgress();
}

}  // namespace game
