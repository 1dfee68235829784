#pragma once
// The parking guide: once the bus's nose is in a bay's front zone (its back
// zone is live), a small panel shows how far the tail still has to go to
// reach the back zone, with a bar that fills as it closes in.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class Collider;
}

namespace game {

class Frontcheck;

/// Metres the tail sensor still has to travel, along the bay, to touch the
/// back zone (0 once they overlap). The bay runs from `back` toward `front`
/// (the zones' centres); each collider is a box whose length is its size.y.
float tailToGo(const engine::Collider& backZone, engine::Vec3 frontZoneCentre, const engine::Collider& tailSensor);

class ParkingGuide : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Panel;  // shown while the nose is in a front zone
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Image> Bar;  // fills as the tail closes in
    /// The bar starts filling this far out (m).
    float barMetres = 6.f;

    void start() override;
    void update() override;

private:
    std::vector<engine::Ref<Frontcheck>> bays_;
};

/// "Tail: 2.4 m to go", or "Tail in the bay" once there.
engine::lang::Message parkingGuideText(float metresToGo);

}  // namespace game
