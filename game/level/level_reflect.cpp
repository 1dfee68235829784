/*
 * Binds the level controllers to the string names the script console uses. Fields are bound by
 * member pointer, operations by member function, and computed values through small lambdas. The
 * strings are separate from the C++ identifiers, so renaming a member here does not rename it for
 * scripts.
 */
#include "game/level/level_reflect.h"

#include "engine/core/reflect.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/bus_stats_handler.h"
#include "game/level/city_level1.h"
#include "game/level/frontcheck.h"
#include "game/level/gameplay_handler.h"
#include "game/level/patrol_bar.h"
#include "game/level/patrol_full.h"

namespace game {

void registerLevelReflection() {
    using engine::reflect::registerClass;
    // Only single references and Buses are exposed; GameModes, the rim lists, busM and colors are
    // not reachable by name through this registration. The three operations are the steps that
    // start() runs, so a script can repeat one of them alone, for instance Paint after a paint
    // pref changes.
    registerClass<GamePlayHandler>("GamePlayHandler")
        .field("GearToggle", &GamePlayHandler::GearToggle)
        .field("Gears", &GamePlayHandler::Gears)
        .field("PlayerCam", &GamePlayHandler::PlayerCam)
        .field("PatrolSlider", &GamePlayHandler::PatrolSlider)
        .field("Minicam", &GamePlayHandler::Minicam)
        .field("BusStatHandler", &GamePlayHandler::BusStatHandler)
        .field("RespawnPositions", &GamePlayHandler::RespawnPositions)
        .field("ItsSpawner", &GamePlayHandler::ItsSpawner)
        .field("Buses", &GamePlayHandler::Buses)
        .op("ActivePlayer", &GamePlayHandler::ActivePlayer)
        .op("RimsShow", &GamePlayHandler::RimsShow)
        .op("Paint", &GamePlayHandler::Paint);
    // HappinessClass has no field behind it: the lambda calls CheckHappiness() to produce the
    // value.
    registerClass<Backcheck1>("Backcheck1")
        .field("TotalPassengers", &Backcheck1::TotalPassengers)
        .field("Help", &Backcheck1::Help)
        .field("MoneyText", &Backcheck1::MoneyText)
        .field("Crowd", &Backcheck1::Crowd)
        .field("CrowdCollider", &Backcheck1::CrowdCollider)
        .property<int>("HappinessClass", [](Backcheck1& b) { return b.CheckHappiness(); });
    registerClass<Backcheck>("Backcheck").field("Help", &Backcheck::Help);
    registerClass<Frontcheck>("Frontcheck").field("back", &Frontcheck::back);
    // Each reference in the class is listed by hand, so a stop added to CityLevel1 needs its own
    // line here before scripts can name it.
    registerClass<CityLevel1>("CityLevel1")
        .field("Help", &CityLevel1::Help)
        .field("Level1Drop", &CityLevel1::Level1Drop)
        .field("Level2Drop1", &CityLevel1::Level2Drop1)
        .field("Level2Drop2", &CityLevel1::Level2Drop2)
        .field("Level3Drop1", &CityLevel1::Level3Drop1)
        .field("Level3PickUp2", &CityLevel1::Level3PickUp2)
        .field("Level3Drop2", &CityLevel1::Level3Drop2)
        .field("Level4Drop1", &CityLevel1::Level4Drop1)
        .field("Level4Drop2", &CityLevel1::Level4Drop2)
        .field("Level4Drop3", &CityLevel1::Level4Drop3)
        .field("Level5PickUp2", &CityLevel1::Level5PickUp2)
        .field("Level5PickUp3", &CityLevel1::Level5PickUp3)
        .field("Level5PickUp4", &CityLevel1::Level5PickUp4)
        .field("Level5Drop1", &CityLevel1::Level5Drop1)
        .field("Level5Drop2", &CityLevel1::Level5Drop2)
        .field("Level5Drop3", &CityLevel1::Level5Drop3)
        .field("Level5Drop4", &CityLevel1::Level5Drop4)
        .field("Level5Drop5", &CityLevel1::Level5Drop5);
    // ReduceHappiness is exposed as an operation, so a script can raise the discontent exactly as
    // a crash does.
    registerClass<PatrolBar>("PatrolBar")
        .field("PatrolSlider", &PatrolBar::PatrolSlider)
        .field("HappinessSlider", &PatrolBar::HappinessSlider)
        .op("ReduceHappiness", &PatrolBar::ReduceHappiness);
    // PatrolCheck is worked out from the fuel gauge when asked for, so it follows PatrolSlider.
    // Full takes the charge argument that decides whether the surcharge applies.
    registerClass<PatrolFull>("PatrolFull")
        .field("PatrolSlider", &PatrolFull::PatrolSlider)
        .field("MoneyText", &PatrolFull::MoneyText)
        .property<int>("PatrolCheck", [](PatrolFull& p) { return p.PatrolCheck(); })
        .op("Full", &PatrolFull::Full)
        .op("Interactablesfalse", &PatrolFull::Interactablesfalse);
    // HappinessCalculator is a computed float, while Happiness beside it is bound directly as a
    // field.
    registerClass<BusStatsHandler>("BusStatsHandler")
        .field("distanceTravelled", &BusStatsHandler::distanceTravelled)
        .field("Happiness", &BusStatsHandler::Happiness)
        .property<float>("HappinessCalculator", [](BusStatsHandler& b) { return b.HappinessCalculator(); });
}

}  // namespace game
