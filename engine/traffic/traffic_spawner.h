#pragma once
// Starts road traffic when its object is activated: `carCount` cars placed on
// lanes away from the player follow the lanes, pick turns at junctions at
// random, keep a safe gap to any car or the player ahead and stop when
// blocked. Cars that end up far from the player are moved to a lane out of
// view. Cars are children of the spawner object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/traffic/lane_network.h"

namespace engine {

class TrafficCar;

struct TrafficSettings {
    int carCount = 12;
    float minSpawnDistance = 60.f;  // m from the player
    float recycleDistance = 250.f;  // m from the player
    float safeGap = 6.f;            // m kept behind whatever is ahead (bumper to bumper)
    float acceleration = 2.5f;      // m/s^2
    float braking = 6.f;            // m/s^2
    float carLength = 4.4f;
    float carWidth = 1.8f;
};

class TrafficSpawner : public Behaviour {
public:
    std::shared_ptr<const LaneNetwork> network;
    TrafficSettings settings;
    /// The player's vehicle; found by the tag "Player" when unset.
    Ref<Object> player;
    float playerLength = 12.f;
    float playerWidth = 2.5f;
    /// Car body colours to choose from (a default set when empty).
    std::vector<MaterialRef> paints;
    /// Builds car `index`'s look under its object, with the paint drawn for
    /// it; a plain box with a cabin when unset.
    std::function<void(Object& car, int index, const MaterialRef& paint)> dress;

    ~TrafficSpawner() override;
    /// The spawners of `world` on active objects, in the order they woke:
    /// what a walk of the world for them finds, without the walk.
    static std::vector<TrafficSpawner*> activeIn(const World& world);

    const std::vector<TrafficCar*>& cars() const { return cars_; }
    /// Moves all cars one step (called from fixedUpdate; public for benches).
    void step(float dt);
    /// Puts a car at a lane point, at rest (scripted set-ups, tests).
    void placeAt(TrafficCar& car, LanePosition at);

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    void spawnAll();
    bool place(TrafficCar& car, bool outOfView);
    /// A car held behind a standing bus: starts, or ends, passing it on the left.
    /// `home` and `dir`: the car's lane point and direction this step.
    void overtake(TrafficCar& car, Vec2 home, Vec2 dir, bool busAhead, bool busStill, Vec2 busAt, Vec2 busForward,
                  float dt);
    /// Metres from `car` to the nearest car in its way that drives off its
    /// lane (passing a bus), or that it meets while passing one itself.
    float gapToCrossing(const TrafficCar& car, Vec2 at, Vec2 dir) const;
    /// The car's lane point and direction where it is now (kept from the last ask).
    LanePose poseOf(TrafficCar& car) const;
    std::vector<TrafficCar*> cars_;
    std::vector<std::vector<TrafficCar*>> byLane_;  // each step's cars by lane, kept to save the allocations
    std::vector<char> active_;  // each step's cars_ on active objects, by index
    std::vector<size_t> lanesHeld_;  // the lanes byLane_ has cars in, in lane order
    // Cars driving off their lane this step (passing a bus): with none, no
    // car crosses another's way and the crossing check has nothing to find.
    int swerving_ = 0;
    bool spawned_ = false;
};

}  // namespace engine
