// One physics and traffic step: the bus driving on a road grid, N traffic
// cars, 500 static colliders (buildings) and 200 trigger volumes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/traffic/lane_network.h"
#include "engine/traffic/traffic_spawner.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_sensors.h"

using namespace engine;

namespace {

constexpr int kGrid = 8;          // junctions per side
constexpr float kBlock = 60.f;    // m between junctions

std::shared_ptr<LaneNetwork> grid() {
    auto net = std::make_shared<LaneNetwork>();
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) net->addJunction({x * kBlock, z * kBlock});
    for (int z = 0; z < kGrid; ++z) {
        for (int x = 0; x < kGrid; ++x) {
            const int j = z * kGrid + x;
            if (x + 1 < kGrid) net->addRoad(j, j + 1, 50.f);
            if (z + 1 < kGrid) net->addRoad(j, j + kGrid, 50.f);
        }
    }
    return net;
}

void physicsAndTraffic(benchmark::State& state) {
    random::seed(7);
    World world;
    const float mid = 0.5f * (kGrid - 1) * kBlock;
    // Buildings in the blocks, trigger volumes along the roads.
    for (int i = 0; i < 500; ++i) {
        Object& b = world.create("building" + std::to_string(i));
        const int bx = i % (kGrid - 1), bz = (i / (kGrid - 1)) % (kGrid - 1);
        const float jitter = float(i / ((kGrid - 1) * (kGrid - 1))) * 3.f;
        b.setPosition({bx * kBlock + 15.f + jitter, 0.f, bz * kBlock + 15.f + jitter});
        b.add<Collider>(Collider::box({8.f, 8.f}));
    }
    for (int i = 0; i < 200; ++i) {
        Object& t = world.create("zone" + std::to_string(i));
        t.setTag("BusStop");
        t.setPosition({random::rangeFloat(0.f, (kGrid - 1) * kBlock), 0.f, float(random::range(0, kGrid - 1)) * kBlock});
        t.add<Collider>(Collider::box({6.f, 10.f}, true));
    }
    Object& bus = world.create("bus");
    bus.setTag("Player");
    bus.setPosition({mid, 0.f, 3.f * kBlock + 1.75f});
    bus.setEulerAngles({0.f, 90.f, 0.f});
    auto& vehicle = bus.add<VehicleController>();
    addVehicleSensors(bus, 12.f, 2.5f);
    vehicle.control.throttle = 0.6f;
    vehicle.control.steer = 0.5f;  // circles of about 90 m: stays among the traffic

    Object& traffic = world.create("traffic");
    auto& spawner = traffic.add<TrafficSpawner>();
    spawner.network = grid();
    spawner.settings.carCount = int(state.range(0));
    spawner.settings.minSpawnDistance = 20.f;
    spawner.settings.recycleDistance = 400.f;
    for (int i = 0; i < 50; ++i) world.frame(0.02f);  // settle: bodies built, cars moving

    for (auto _ : state) {
        // One frame of 0.02 s is exactly one physics step after the fixed updates.
        world.frame(0.02f);
    }
    // The spawner places what fits on the lanes, which may be fewer than asked.
    state.counters["cars"] = double(spawner.cars().size());
    state.SetLabel("placed " + std::to_string(spawner.cars().size()) + " of " + std::to_string(state.range(0)) + " cars");
}

}  // namespace

BENCHMARK(physicsAndTraffic)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
