#pragma once
// The four garage panels of the main menu: tabs for engine, brake, rims and
// paint, their rows of step buttons, the sliders and, for buses 1 to 3, the
// buy button and price.
#include <array>
#include <vector>

#include "engine/core/object.h"
#include "engine/lang/lang.h"
#include "scenes/bus_models.h"

namespace game {
class GaragePanel;
}

namespace scenes::menus {

/// Price of each bus (bus 0 comes with the first run).
inline constexpr std::array<int, 4> kBusPrices{0, 2500, 5000, 8000};
/// Price of rim variants 1 to 3.
inline constexpr std::array<int, 3> kRimPrices{300, 600, 900};
/// The names the screens give the buses.
inline constexpr std::array<const char*, 4> kBusNames{engine::lang::N_("City Midi"), engine::lang::N_("Metro Standard"),
                                                          engine::lang::N_("Double Decker"), engine::lang::N_("Coach")};

/// Builds panel n (hidden) under `parent`, wired to bus model n.
game::GaragePanel& buildGaragePanel(engine::Object& parent, int n, const BusModel& model);

}  // namespace scenes::menus
