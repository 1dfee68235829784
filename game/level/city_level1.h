#pragma once
// The city route on the bus: coming to rest inside a stop's volume consumes
// that stop, shows the next one and tells the player what to do next. It
// also hides a fuel station's marker while the bus is inside the station.
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class CityLevel1 : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Help;
    engine::Ref<engine::Object> Level1Drop;
    engine::Ref<engine::Object> Level2Drop1, Level2Drop2;
    engine::Ref<engine::Object> Level3Drop1, Level3PickUp2, Level3Drop2;
    engine::Ref<engine::Object> Level4Drop1, Level4Drop2, Level4Drop3;
    engine::Ref<engine::Object> Level5PickUp2, Level5PickUp3, Level5PickUp4;
    engine::Ref<engine::Object> Level5Drop1, Level5Drop2, Level5Drop3, Level5Drop4, Level5Drop5;

    /// The stop reached is at most this fast (km/h) to count.
    static constexpr float kStopSpeedKmh = 1.f;

    /// One route step with the volume the bus stands in.
    void LevelProceeding(engine::Collider& other);
    /// What a physics step inside a volume does, at the given bus speed.
    void stayInside(engine::Collider& other, float speedKmh);

    void start() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// One row of the route table: at level `level`, reaching a stop tagged `tag`
/// shows `next` (none on the last stop) and puts `message` on the help label.
struct RouteStep {
    int level;
    std::string_view tag;
    engine::Ref<engine::Object> CityLevel1::*next;
    const char* message;
};

/// The whole table, in route order within each level.
std::span<const RouteStep> routeTable();
/// The row for (level, tag), or nullptr.
const RouteStep* findRouteStep(int level, std::string_view tag);

}  // namespace game
