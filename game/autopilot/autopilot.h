#pragma once
// Drives a bus like a careful driver: plans on the lane network, follows the
// plan with pure-pursuit steering, slows for turns and for the goal, and
// comes to rest at the goal, lined up with its heading when one is given.
// It writes the same control struct the player's input writes, so the bus
// obeys the same physics.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/vehicle/vehicle_control.h"

namespace engine {
class LaneNetwork;
class TrafficCar;
class TrafficSpawner;
class VehicleController;
}  // namespace engine

namespace game {

class KeyDriver;

class Autopilot : public engine::Behaviour {
public:
    Autopilot();
    ~Autopilot() override;
    struct Goal {
        engine::Vec2 position{0.f};      // world (x, z) where the bus's centre should stop
        std::optional<float> heading;    // yaw in degrees to line up with (a bay)
        float approach = 18.f;           // metres of straight run-in along the heading
        float tolerance = 0.8f;          // metres from the goal that count as there
    };

    engine::Ref<engine::VehicleController> vehicle;  // the one on this object when unset
    std::shared_ptr<const engine::LaneNetwork> network;  // roads to plan on; none: straight line
    float cruiseKmh = 38.f;

    /// Drives with the player's bound keys instead of the controls: see KeyDriver.
    void useKeys(bool on);
    bool usingKeys() const { return keys_ != nullptr; }

    void driveTo(const Goal& goal);
    /// Drives along the given points to the goal (no planning).
    void follow(std::vector<engine::Vec2> points, const Goal& goal);
    /// Stops planning and holds the brake.
    void hold();
    /// Gives the controls back to the player.
    void release();

    bool driving() const { return state_ == State::Driving; }
    bool arrived() const { return state_ == State::Arrived; }
    /// No headway for `kStuckSeconds` of driving (pinned, jammed, or the plan
    /// cannot be driven), or held up by traffic for `kJammedSeconds` on end.
    bool stuck() const { return driving() && (stalled_ > kStuckSeconds || blockedFor_ > kJammedSeconds); }
    static constexpr float kStuckSeconds = 60.f;
    static constexpr float kJammedSeconds = 45.f;
    const std::vector<engine::Vec2>& path() const { return path_; }
    /// Metres left along the plan.
    float remaining() const { return remaining_; }

protected:
    void fixedUpdate() override;

private:
    enum class State { Idle, Driving, Arrived, Holding };
    engine::VehicleController* bus() const;
    /// One look at the road and the decision on the controls `c`, `dt` after the last.
    void think(engine::VehicleController& v, engine::VehicleControl& c, float dt);
    void takeControls(bool take);
    /// Resets the trip's watchdogs and takes the controls.
    void beginTrip();
    void planFrom(const engine::Vec2& start);
    engine::Vec2 pointAlong(float s) const;
    float progressOf(const engine::Vec2& p);
    /// Metres of free road along the plan, bumper to the traffic car ahead (a large number when clear).
    float freeRoadAhead(const engine::Vec2& pos, const engine::Vec2& fwd, float s);
    void findTraffic();
    /// Counts time at rest while waiting and switches the engine off after a while; on again when moving.
    void standStill(engine::VehicleController& v, bool waiting, float dt);
    void restartEngine();
    /// A car (not going our way) is in the junction or about to enter it.
    bool junctionBusy(const engine::Vec2& junction, const engine::Vec2& fwd) const;

    State state_ = State::Idle;
    Goal goal_;
    std::vector<engine::Vec2> path_;
    std::vector<float> cumulative_;
    size_t segment_ = 0;
    float remaining_ = 0.f;
    float stuckTime_ = 0.f;
    // Headway watch: the least distance left so far and how long since it shrank.
    float bestRemaining_ = 0.f;
    float stalled_ = 0.f;
    float blockedFor_ = 0.f;
    std::vector<engine::Ref<engine::TrafficSpawner>> traffic_;
    // This look's traffic cars on active objects, in the spawners' order:
    // where each is, and its heading once asked (the junctions ask again).
    struct SeenCar {
        const engine::TrafficCar* car;
        engine::Vec2 at;
        mutable engine::Vec2 heading{0.f};
        mutable bool headed = false;
        engine::Vec2 forward() const;
    };
    std::vector<SeenCar> seen_;
    float trafficLookup_ = 0.f;
    float reversing_ = 0.f;  // seconds of backing out left
    float yielding_ = 0.f;   // seconds of giving way left after backing out
    float backOutSteer_ = 0.f;
    bool blockerWaits_ = false;  // the car we stopped for is waiting too
    float waitedBehind_ = 0.f;
    float offPlan_ = 0.f;  // seconds spent far from the plan
    float standing_ = 0.f;  // seconds at rest while waiting
    bool engineOff_ = false;  // we switched it off and switch it on again
    std::unique_ptr<KeyDriver> keys_;  // driving by keys: the hands
    engine::VehicleControl wanted_;    // driving by keys: what the hands are asked for
};

}  // namespace game
