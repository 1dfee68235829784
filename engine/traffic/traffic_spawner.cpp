#include "engine/traffic/traffic_spawner.h"
#include "engine/traffic/traffic_car.h"
namespace engine {
void TrafficSpawner::step(float) {}
void TrafficSpawner::start() {}
void TrafficSpawner::fixedUpdate() {}
void TrafficSpawner::spawnAll() {}
bool TrafficSpawner::place(TrafficCar&, bool) { return false; }
}  // namespace engine
