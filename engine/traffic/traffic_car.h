#pragma once
// One traffic car: a kinematic body with a box model that follows lanes.
// Its spawner moves it each physics step.
#include "engine/core/component.h"
#include "engine/traffic/lane_network.h"

namespace engine {

class TrafficCar : public Component {
public:
    LanePosition at;
    float speed = 0.f;  // m/s along the lane (negative while it backs away)
    float length = 4.4f;
    float width = 1.8f;
    /// The lane it takes at the end of this one (-1: none chosen yet).
    int nextLane = -1;
    /// Set by the spawner when something is within the safe gap ahead.
    bool blocked = false;
    /// Seconds this car has stood still with the player's vehicle in its way.
    float heldByPlayer = 0.f;
    /// Seconds left that it stands and gives way to the player's vehicle,
    /// which touched it (counted down once they are apart).
    float givingWay = 0.f;
    /// It stands so as not to run into the player's vehicle (set each step).
    bool waitsForBus = false;
    /// Seconds it has had to back away with nowhere to go (it then leaves).
    float cornered = 0.f;
    /// Free road ahead, metres bumper to bumper, as last measured (capped at the look-ahead).
    float gap = 0.f;
    /// Metres it drives to the left of its lane now (passing a standing bus),
    /// and where it is steering to (0: its own lane).
    float swerve = 0.f;
    float swerveTo = 0.f;
    /// Seconds it has stood behind a bus that stands too.
    float waitedBehindBus = 0.f;

private:
    friend class TrafficSpawner;
    // Its spawner's last lane pose and where on which lane it was taken:
    // a step begins where the last one left the car, so it is found once.
    const LaneNetwork* poseOf_ = nullptr;
    LanePosition poseAt_;
    LanePose pose_;
};

}  // namespace engine
