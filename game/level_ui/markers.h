#pragma once
// A waypoint indicator for the target this sits on: an element of the HUD
// container "Waypoints" that follows the target's projection on screen,
// stays inside the screen, shows the distance in metres and is hidden for
// good once the bus has come within 5 m.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "game/level/level_outcomes.h"

namespace engine {
class Camera;
}

namespace game {

/// On the "Waypoints" container: the part of the screen (canvas pixels) the
/// indicators are kept in, clear of the HUD's controls. Without it, the whole screen.
class WaypointArea : public engine::Component {
public:
    engine::Vec2 min{0.f, 0.f};
    engine::Vec2 max{1280.f, 720.f};
};

class Markers : public TargetIndicator {
public:
    /// Inactive template with an image (the marker) and a text (the distance).
    engine::Ref<engine::Object> IndicatorTemplate;
    engine::Ref<engine::Object> WayPoint;  // this target's indicator
    engine::Ref<engine::Text> Distance;
    engine::Ref<engine::Object> Player;
    engine::Vec3 offSet{0.f, 5.f, 0.f};
    bool IsIndicatorOffTheScreen = false;

    void start() override;
    void update() override;
    /// The target was consumed: its indicator is hidden for good.
    void retire() override {
        if (WayPoint) WayPoint->setActive(false);
    }

private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<WaypointArea> area_;
};

/// Within this many metres the target counts as reached.
inline constexpr float kMarkerReachedDistance = 5.f;

/// Whole metres as the indicator shows them: 12.4 -> "12m", 12.6 -> "13m".
std::string formatMarkerDistance(float metres);

}  // namespace game
