/*
 * Makes the panels and the showroom reachable by name from the script console. registerPanel lists
 * the shared members once as a template and is instantiated for each of the four panel classes,
 * while BusSelectionHandler is listed directly. The strings are the names scripts use and are
 * independent of the C++ identifiers, so renaming a member leaves the script name as it was until
 * the string is changed too.
 */
#include "game/garage/garage_reflect.h"

#include <string>

#include "engine/core/reflect.h"
#include "game/garage/bus_selection_handler.h"
#include "game/garage/garage_panel.h"

namespace game {

namespace {
using engine::reflect::registerClass;

// The shared members, seen from one of the four panel classes.
template <class P, class V>
V P::*on(V GaragePanel::*member) {
    // A pointer to an inherited member has the base class's type, even when written through the
    // derived class. Converting it from base to derived is always valid in C++, and gives
    // registerClass<P> a member of P itself.
    return static_cast<V P::*>(member);
}

// P is the concrete panel type and name its console name; nothing ties the two together, so each
// call must pair them correctly. The tabs are exposed through the four Enable operations because
// selectTab and its Tab type are private.
template <class P>
void registerPanel(const std::string& name) {
    registerClass<P>(name)
        .field("EngineButtons", on<P>(&GaragePanel::EngineButtons))
        .field("BrakeButtons", on<P>(&GaragePanel::BrakeButtons))
        .field("RimButtons", on<P>(&GaragePanel::RimButtons))
        .field("SpeedSlider", on<P>(&GaragePanel::SpeedSlider))
        .field("BrakeSlider", on<P>(&GaragePanel::BrakeSlider))
        .field("EngineParts", on<P>(&GaragePanel::EngineParts))
        .field("BrakeParts", on<P>(&GaragePanel::BrakeParts))
        .field("RimParts", on<P>(&GaragePanel::RimParts))
        .field("PaintParts", on<P>(&GaragePanel::PaintParts))
        .field("Rims", on<P>(&GaragePanel::Rims))
        .field("Background", on<P>(&GaragePanel::Background))
        .field("Buybutton", on<P>(&GaragePanel::Buybutton))
        .field("BuyText", on<P>(&GaragePanel::BuyText))
        .op("EngineEnable", &GaragePanel::EngineEnable)
        .op("BrakeEnable", &GaragePanel::BrakeEnable)
        .op("RimEnable", &GaragePanel::RimEnable)
        .op("PaintEnable", &GaragePanel::PaintEnable)
        .op("UpgradeEngine", &GaragePanel::UpgradeEngine)
        .op("ConfirmUpgradeEngine", &GaragePanel::ConfirmUpgradeEngine)
        .op("UpgradeBrake", &GaragePanel::UpgradeBrake)
        .op("ConfirmUpgradeBrake", &GaragePanel::ConfirmUpgradeBrake)
        .op("UpgradeRim", &GaragePanel::UpgradeRim)
        .op("UpgradePaint", &GaragePanel::UpgradePaint)
        .op("ConfirmPaint", &GaragePanel::ConfirmPaint)
        .op("BuyBus", &GaragePanel::BuyBus);
}
}  // namespace

// Has to run before a script can look these names up. A further panel class would need its own
// line here.
void registerGarageReflection() {
    registerPanel<GaragePanel0>("GaragePanel0");
    registerPanel<GaragePanel1>("GaragePanel1");
    registerPanel<GaragePanel2>("GaragePanel2");
    registerPanel<GaragePanel3>("GaragePanel3");

    registerClass<BusSelectionHandler>("BusSelectionHandler")
        .field("bus", &BusSelectionHandler::bus)
        .field("PlayButton", &BusSelectionHandler::PlayButton)
        .field("Rims0", &BusSelectionHandler::Rims0)
        .field("Rims1", &BusSelectionHandler::Rims1)
        .field("Rims2", &BusSelectionHandler::Rims2)
        .field("Rims3", &BusSelectionHandler::Rims3)
        .op("loop", &BusSelectionHandler::loop)
        .op("RimsShow", &BusSelectionHandler::RimsShow)
        .op("NextBus", &BusSelectionHandler::NextBus)
        .op("PreviousBus", &BusSelectionHandler::PreviousBus)
        .op("SelectBus", &BusSelectionHandler::SelectBus)
        .op("Back", &BusSelectionHandler::Back);
}

}  // namespace game
