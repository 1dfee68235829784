#pragma once
// A stop's back zone: parking the tail in it (nose in the front zone) runs
// the boarding sequence: a cut-scene with the doors open and the crowd
// walking in, then the count of passengers who boarded.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace game {

/// Lowest passenger count by bus (0-3) and happiness class (0-2); a stop
/// boards that many plus 0 to 4.
int passengerLowerBound(int bus, int happinessClass);

class Backcheck1 : public engine::Behaviour {
public:
    static inline engine::Instance<Backcheck1> instance;

    engine::Ref<engine::Camera> main, cutcam;
    engine::Ref<engine::Object> Canvas;
    /// The mirror and mini views: drawn over the screen, so off with the Canvas.
    std::vector<engine::Ref<engine::Camera>> DriverViews;
    engine::Ref<engine::Object> Position;  // the boarding pose of the bus
    engine::Ref<engine::Object> bus1leftdoor, bus1rightdoor, bus2leftdoor, bus2rightdoor, bus4leftdoor, bus4rightdoor;
    engine::Ref<engine::Object> Crowd;
    engine::Ref<engine::Object> CrowdCollider;
    engine::Ref<engine::Object> Highwaymarker;
    engine::Ref<engine::Object> HighwayPickUpmarker;  // its behaviours are the waypoint indicator
    int TotalPassengers = 0;
    engine::Ref<engine::Text> Help;
    engine::Ref<engine::Text> MoneyText;

    /// 0 below 60 "AvgHappiness", 1 from 60 to 89, 2 from 90.
    int CheckHappiness() const;

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Park();
    void setCutScene(bool on);
    void setDoors(float leftYaw, float rightYaw);

    engine::Ref<engine::Object> Player;
};

}  // namespace game
