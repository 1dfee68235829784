/*
 * Builds the garage panel of one bus as a tree of UI objects and gives the panel component
 * references to the parts it drives. Four tabs stand above four pages that share one place:
 * engine, brake, rims and paint. Each offer on them ties a button to its cost and price text, and
 * a click calls a method of the panel, so the component has to exist before the buttons. A panel
 * that sells its bus hides the tabs and shows a card with figures, price and a buy button instead.
 * The finished tree is left inactive.
 */
#include "scenes/menus/garage_layout.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/lang/lang.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "game/garage/garage_panel.h"
#include "scenes/menus/menu_widgets.h"

using engine::lang::N_;

namespace scenes::menus {

namespace {
using engine::Vec2;

// Each bus has its own panel type, returned through the common base so the builder can fill them
// all alike. Any number other than 1, 2 or 3 gets GaragePanel0.
game::GaragePanel& addPanel(engine::Object& o, int n) {
    switch (n) {
        case 1: return o.add<game::GaragePanel1>();
        case 2: return o.add<game::GaragePanel2>();
        case 3: return o.add<game::GaragePanel3>();
        default: return o.add<game::GaragePanel0>();
    }
}

// Only the range is set here, from 0 to maxValue; the value is left as the component has it. The
// width of 290 matters to the pages: centred at x -70 it ends at 75, and the figure beside it
// starts at 90.
engine::Slider& slider(engine::Object& parent, const std::string& name, Vec2 offset, float maxValue) {
    engine::Object& o = group(parent, name, offset, {290.f, 26.f});
    auto& s = o.add<engine::Slider>();
    s.minValue = 0.f;
    s.maxValue = maxValue;
    return s;
}

// Two by two buttons under the page's slider.
constexpr Vec2 kGrid[4] = {{-108.f, -20.f}, {108.f, -20.f}, {-108.f, -100.f}, {108.f, -100.f}};
// Grid centres are 216 apart across and 80 apart down, so this size leaves a gap of 16 both ways.
// A larger button needs a wider grid.
constexpr Vec2 kGridButton{200.f, 64.f};
// The engine and brake pages both use these steps, by the same index as kGrid.
constexpr int kPercents[4] = {5, 7, 12, 15};

// An offer button: its caption on the left (the first text), its price on
// the right clear of the lock badge's corner; the panel keeps the price's look.
game::OfferView offerButton(engine::Object& parent, const std::string& name, const std::string& caption,
                            const std::string& icon, engine::Color face, Vec2 offset, Vec2 size, int cost,
                            std::function<void()> onClick) {
    // The button gets no text or icon of its own, because both are placed by hand below to leave
    // room for the price.
    auto& b = button(parent, name, {"", "", face}, offset, size, std::move(onClick));
    float left = 14.f;
    if (!icon.empty()) {
        const float side = std::min(size.y - 20.f, 40.f);
        image(b.object(), "Icon", {-size.x / 2.f + 10.f + side / 2.f, 0.f}, {side, side}, palette::kText, icon);
        left += side + 6.f;
    }
    // The caption takes what the icon, price and badge leave. A 340 by 64 button with an icon has
    // left = 14 + 40 + 6 = 60 and a caption width of 340 - 60 - 36 - 76 - 4 = 164. The caption
    // then spans x -110 to 54, the price 58 to 134, and the last 36 stay free. A button too narrow
    // for these fixed parts would get a negative width.
    constexpr float kPriceWidth = 76.f, kBadge = 36.f;
    const float captionWidth = size.x - left - kBadge - kPriceWidth - 4.f;
    label(b.object(), "Label", caption, {-size.x / 2.f + left + captionWidth / 2.f, 0.f}, {captionWidth, size.y - 8.f},
          20, palette::kText, true, engine::TextAlign::Left);
    game::OfferView view;
    view.button = b;
    view.cost = cost;
    view.price = label(b.object(), "Price", game::cashText(cost), {size.x / 2.f - kBadge - kPriceWidth / 2.f, 0.f},
                       {kPriceWidth, size.y - 8.f}, 18, palette::kYellow, true, engine::TextAlign::Right);
    return view;
}

// "+12%"
std::string stepCaption(int percent) {
    std::string text = "+";  // appended: GCC 12 warns falsely on "+" + text
    text += std::to_string(percent);
    text += "%";
    return text;
}

// A figure beside a slider ("45 km/h").
engine::Text& figure(engine::Object& parent, Vec2 offset) {
    return label(parent, "Figure", "", offset, {120.f, 32.f}, 22, palette::kText, true, engine::TextAlign::Right);
}
}  // namespace

// Makes the panel for bus n under parent and returns its component, which lives on the panel's
// root object. The number picks the panel type, names, colours and price, so it must be a valid
// index into the bus tables, and model must be that same bus: its rim holders and body material
// are what the panel is given to work on.
game::GaragePanel& buildGaragePanel(engine::Object& parent, int n, const BusModel& model) {
    engine::Object& root = group(parent, "GaragePanel" + std::to_string(n), {385.f, -40.f}, {480.f, 540.f});
    // Opaque: the lit wall behind showed through as a band under the header.
    engine::Color face = palette::kPanel;
    face.a = 1.f;
    root.add<engine::Image>().color = face;
    game::GaragePanel& panel = addPanel(root, n);
    // The click handlers below capture this raw pointer, so the panel must outlive the buttons; it
    // sits on the root they are built under.
    game::GaragePanel* p = &panel;

    engine::Object& header = group(root, "Header", {0.f, 236.f}, {480.f, 68.f});
    header.add<engine::Image>().color = palette::kPanelEdge;
    label(header, "Title", "", {0.f, 0.f}, {460.f, 60.f}, 30, palette::kNight, true)
        .set(engine::lang::msg("GARAGE - {0}", engine::lang::Word{kBusNames[size_t(n)]}));

    engine::Object& background = group(root, "Background", {0.f, -30.f}, {480.f, 470.f});

    // Tabs: engine, brake, rims, paint
    const auto on = solidSprite("TabOn", engine::Color::rgb(40, 150, 240));
    const auto off = solidSprite("TabOff", palette::kGrey);
    // The four tabs share two sprites, and the panel holds both for each tab so that it can swap
    // them.
    panel.Engineon = panel.Brakeon = panel.Rimon = panel.Painton = on;
    panel.Engineoff = panel.Brakeoff = panel.Rimoff = panel.Paintoff = off;
    struct TabSpec {
        const char* name;
        const char* text;
        void (game::GaragePanel::*select)();
    };
    const TabSpec tabs[4] = {{"EngineBtn", N_("ENGINE"), &game::GaragePanel::EngineEnable},
                             {"BrakeBtn", N_("BRAKE"), &game::GaragePanel::BrakeEnable},
                             {"RimBtn", N_("RIMS"), &game::GaragePanel::RimEnable},
                             {"PaintBtn", N_("PAINT"), &game::GaragePanel::PaintEnable}};
    engine::Image* tabImages[4] = {};
    for (int i = 0; i < 4; ++i) {
        const TabSpec& t = tabs[i];
        // The tabs are 110 wide and 116 apart, at x -174, -58, 58 and 174. The method pointer is
        // copied into the handler because the tabs array is gone once this function returns.
        auto& b = button(background, t.name, {t.text, "", engine::colors::white, 20},
                         {-174.f + 116.f * float(i), 180.f}, {110.f, 60.f}, [p, select = t.select] { (p->*select)(); });
        tabImages[i] = b.get<engine::Image>();
        // No tab is lit and no page is open after building; one of the panel's Enable methods has
        // to be called for that.
        tabImages[i]->sprite = off;
    }
    panel.EngineBtn = *tabImages[0];
    panel.BrakeBtn = *tabImages[1];
    panel.RimBtn = *tabImages[2];
    panel.PaintBtn = *tabImages[3];

    // Pages
    auto page = [&](const char* name) -> engine::Object& {
        // The pages lie on top of each other, so no more than one should be active at a time.
        // Their top edge is at y 140, just under the tabs, which end at 150.
        engine::Object& o = group(background, name, {0.f, -40.f}, {460.f, 360.f});
        o.setActive(false);
        return o;
    };
    engine::Object& enginePage = page("EngineParts");
    label(enginePage, "Caption", N_("TOP SPEED"), {0.f, 120.f}, {400.f, 36.f}, 24, palette::kDim, true);
    panel.SpeedSlider = slider(enginePage, "SpeedSlider", {-70.f, 80.f}, 130.f);
    panel.SpeedFigure = figure(enginePage, {150.f, 80.f});
    for (int i = 0; i < 4; ++i) {
        // One percentage feeds the caption, the price and the click, so the three cannot disagree:
        // i = 2 gives "+12%", StepPrice(12) and UpgradeEngine(12).
        const int percent = kPercents[i];
        auto offer = offerButton(enginePage, "Engine" + std::to_string(i), stepCaption(percent), "",
                                 palette::kBlue, kGrid[i], kGridButton, game::GaragePanel::StepPrice(percent),
                                 [p, percent] { p->UpgradeEngine(percent); });
        // Both lists are filled in the same order, so an index means the same offer in each.
        panel.EngineButtons.push_back(offer.button);
        panel.EngineOffers.push_back(offer);
    }

    engine::Object& brakePage = page("BrakeParts");
    label(brakePage, "Caption", N_("BRAKE TORQUE"), {0.f, 120.f}, {400.f, 36.f}, 24, palette::kDim, true);
    panel.BrakeSlider = slider(brakePage, "BrakeSlider", {-70.f, 80.f}, 2600.f);
    panel.BrakeFigure = figure(brakePage, {150.f, 80.f});
    for (int i = 0; i < 4; ++i) {
        const int percent = kPercents[i];
        auto offer = offerButton(brakePage, "Brake" + std::to_string(i), stepCaption(percent), "",
                                 palette::kBlue, kGrid[i], kGridButton, game::GaragePanel::StepPrice(percent),
                                 [p, percent] { p->UpgradeBrake(percent); });
        panel.BrakeButtons.push_back(offer.button);
        panel.BrakeOffers.push_back(offer);
    }

    engine::Object& rimPage = page("RimParts");
    label(rimPage, "Caption", N_("RIMS - each one adds to the last"), {0.f, 120.f}, {440.f, 36.f}, 22, palette::kDim, true);
    const char* rimNames[3] = {N_("CHROME"), N_("SPORT"), N_("GOLD")};
    for (int i = 0; i < 3; ++i) {
        const int cost = kRimPrices[size_t(i)];
        // The click hands over the price and not the row, so UpgradeRim is not told directly which
        // rim was pressed. The rows stand at y 60, -20 and -100.
        auto offer = offerButton(rimPage, std::string("Rim") + std::to_string(i), rimNames[i], "gear", palette::kBlue,
                                 {0.f, 60.f - 80.f * float(i)}, {340.f, 64.f}, cost, [p, cost] { p->UpgradeRim(cost); });
        panel.RimButtons.push_back(offer.button);
        panel.RimOffers.push_back(offer);
    }

    engine::Object& paintPage = page("PaintParts");
    // The amount is written out in this text, so a change of kPaintPrice has to be made here too.
    label(paintPage, "Caption", N_("PAINT - $200 once per colour"), {0.f, 120.f}, {440.f, 36.f}, 22, palette::kDim, true);
    // The index is the paint value passed to UpgradePaint: 0 is the bus's own colour, 1 to 3 the
    // paints on sale. The names below follow the same order.
    panel.Color = {busOwnColor(n), paintColor(n, 1), paintColor(n, 2), paintColor(n, 3)};
    const char* paintNames[4] = {N_("OWN"), N_("RED"), N_("GREEN"), N_("BLUE")};
    for (int value = 0; value < 4; ++value) {
        engine::Color face = panel.Color[size_t(value)];
        // Only the button's copy is made opaque; the colour kept in the panel retains its alpha.
        face.a = 1.f;
        auto& b = button(paintPage, "Paint" + std::to_string(value), {"", "", face}, kGrid[value] + Vec2{0.f, 40.f},
                         kGridButton, [p, value] { p->UpgradePaint(value); });
        // A light paint (a yellow or white bus's own) needs a dark caption to be read.
        const float luma = 0.299f * face.r + 0.587f * face.g + 0.114f * face.b;
        label(b.object(), "Label", paintNames[value], {0.f, 12.f}, {180.f, 30.f}, 22,
              luma > 0.6f ? palette::kNight : palette::kText, true);
        // The price (or OWNED / IN USE) on a dark strip, readable on any paint.
        engine::Image& strip = image(b.object(), "Strip", {0.f, -18.f}, {200.f, 28.f}, engine::Color::rgb(10, 16, 32, 210));
        game::OfferView offer;
        offer.button = b;
        // The bus's own colour costs nothing.
        offer.cost = value == 0 ? 0 : game::GaragePanel::kPaintPrice;
        offer.price = label(strip.object(), "Price", "", {0.f, 0.f}, {190.f, 26.f}, 18, palette::kYellow, true);
        panel.PaintOffers.push_back(offer);
    }

    panel.EngineParts = enginePage;
    panel.BrakeParts = brakePage;
    panel.RimParts = rimPage;
    panel.PaintParts = paintPage;

    for (engine::Object* holder : model.rimHolders) panel.Rims.emplace_back(*holder);
    panel.thisbus = model.body;

    // The references set in this block, from Background to Buybutton, are not assigned here for a
    // panel that does not sell its bus.
    if (panel.sellsBus()) {
        // Until the bus is owned only its price and the buy button show.
        background.setActive(false);
        panel.Background = background;
        const int price = kBusPrices[size_t(n)];
        // Its figures beside the best of the buses owned, and its price once.
        engine::Object& card = group(root, "BuyText", {0.f, 40.f}, {440.f, 300.f});
        label(card, "Lead", N_("Buy it to upgrade and drive it"), {0.f, 130.f}, {440.f, 36.f}, 24, palette::kText, true);
        image(card, "Table", {0.f, 40.f}, {440.f, 120.f}, engine::Color::rgb(255, 255, 255, 16));
        label(card, "ThisBus", N_("THIS BUS"), {20.f, 82.f}, {130.f, 30.f}, 16, palette::kYellow, true);
        label(card, "BestOwned", N_("BEST OWNED"), {150.f, 82.f}, {130.f, 30.f}, 16, palette::kDim, true);
        // Each row carries the addresses of the two panel fields it fills, so one loop can build
        // both rows and store their texts. The texts start empty.
        const struct {
            const char* name;  // names the row's objects, whatever the caption reads
            const char* caption;
            float y;
            engine::Ref<engine::Text>* locked;
            engine::Ref<engine::Text>* owned;
        } rows[2] = {{"TOP SPEED", N_("TOP SPEED"), 42.f, &panel.LockedSpeed, &panel.OwnedSpeed},
                     {"BRAKE", N_("BRAKE"), 2.f, &panel.LockedBrake, &panel.OwnedBrake}};
        for (const auto& row : rows) {
            label(card, std::string(row.name) + "Caption", row.caption, {-140.f, row.y}, {150.f, 34.f}, 20,
                  palette::kDim, true, engine::TextAlign::Left);
            *row.locked = label(card, std::string(row.name) + "This", "", {20.f, row.y}, {130.f, 34.f}, 22,
                                palette::kText, true);
            *row.owned = label(card, std::string(row.name) + "Best", "", {150.f, row.y}, {130.f, 34.f}, 22,
                               palette::kDim, false);
        }
        label(card, "PriceCaption", N_("PRICE"), {0.f, -50.f}, {200.f, 30.f}, 20, palette::kDim, true);
        panel.BusOffer.price = label(card, "Price", "", {0.f, -88.f}, {300.f, 50.f}, 40, palette::kYellow, true);
        panel.BusOffer.cost = price;
        panel.BuyText = card;
        // The price is captured by value, so the amount charged to BuyBus is the one stored in
        // BusOffer.cost.
        auto& buy = button(root, "Buybutton", {N_("BUY"), "cart", palette::kGreen, 30}, {0.f, -180.f}, {300.f, 84.f},
                           [p, price] { p->BuyBus(price); });
        panel.BusOffer.button = buy;
        panel.Buybutton = buy.object();
    }
    // The panel is handed back hidden, and showing it is up to the caller.
    root.setActive(false);
    return panel;
}

}  // namespace scenes::menus
