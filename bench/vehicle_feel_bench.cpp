// Each bus's feel on a flat, empty road, as the level builds it: coasting
// from 40 km/h to rest off the throttle, a full stop from 50 km/h on the
// first-run brake, and full throttle from rest to its first-run top speed
// through the gearbox (where it shifts, how long each part takes). The figures are counters (seconds, metres), read off the
// bench's output; the time column is only the cost of the simulation.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/bus_models.h"

namespace {

constexpr float kStep = 0.02f;

struct Run {
    float seconds = 0.f;
    float metres = 0.f;
};

// Bus n at `kmh` straight ahead; `brake` pressed (1) or the pedals left alone (0).
Run stopFrom(int n, float kmh, float brake) {
    engine::World world;
    engine::Object& bus = world.create("Bus");
    const engine::VehicleSettings handling = scenes::busVehicleSettings(n);
    engine::BodyDef def;
    def.mass = handling.mass;
    bus.add<engine::Body>(def);
    bus.add<engine::Collider>(engine::Collider::box({handling.width, handling.length}));
    auto& vehicle = bus.add<engine::VehicleController>();
    vehicle.settings = handling;
    vehicle.setMaxSpeed(100.f);
    vehicle.setBrakeTorque(500.f);  // first-run brake of every bus
    world.frame(kStep);
    vehicle.body()->setVelocity({0.f, kmh / 3.6f});
    vehicle.control.brake = brake;
    const float z0 = bus.position().z;
    Run r;
    while (vehicle.speed() > 0.05f && r.seconds < 120.f) {
        world.frame(kStep);
        r.seconds += kStep;
    }
    r.metres = bus.position().z - z0;
    return r;
}

void BM_CoastFrom40(benchmark::State& state) {
    Run r;
    for (auto _ : state) r = stopFrom(static_cast<int>(state.range(0)), 40.f, 0.f);
    state.counters["seconds"] = r.seconds;
    state.counters["metres"] = r.metres;
}
BENCHMARK(BM_CoastFrom40)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BrakeFrom50(benchmark::State& state) {
    Run r;
    for (auto _ : state) r = stopFrom(static_cast<int>(state.range(0)), 50.f, 1.f);
    state.counters["seconds"] = r.seconds;
    state.counters["metres"] = r.metres;
}
BENCHMARK(BM_BrakeFrom50)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

// Full throttle from rest on bus n with its first-run top speed.
struct Pull {
    float toThirty = 0.f;    // s from rest to 30 km/h
    float toTop = 0.f;       // s from rest to 95 % of the top speed
    float metres = 0.f;      // covered by then
    float shift[2] = {0.f, 0.f};  // km/h at the shifts into second and third
    float top = 0.f;
};
Pull fullThrottle(int n) {
    constexpr float kFirstRunTop[] = {45.f, 52.f, 60.f, 75.f};  // the first-run defaults per bus
    engine::World world;
    engine::Object& bus = world.create("Bus");
    const engine::VehicleSettings handling = scenes::busVehicleSettings(n);
    engine::BodyDef def;
    def.mass = handling.mass;
    bus.add<engine::Body>(def);
    bus.add<engine::Collider>(engine::Collider::box({handling.width, handling.length}));
    auto& vehicle = bus.add<engine::VehicleController>();
    vehicle.settings = handling;
    Pull p;
    p.top = kFirstRunTop[n];
    vehicle.setMaxSpeed(p.top);
    world.frame(kStep);
    vehicle.control.throttle = 1.f;
    const float z0 = bus.position().z;
    int gear = vehicle.gearNumber();
    for (float t = 0.f; t < 120.f; t += kStep) {
        world.frame(kStep);
        const float kmh = vehicle.speed();
        if (vehicle.gearNumber() != gear) {
            gear = vehicle.gearNumber();
            if (gear >= 2 && gear <= 3) p.shift[gear - 2] = kmh;
        }
        if (p.toThirty == 0.f && kmh >= 30.f) p.toThirty = t;
        if (kmh >= 0.95f * p.top) {
            p.toTop = t;
            break;
        }
    }
    p.metres = bus.position().z - z0;
    return p;
}

void BM_FullThrottleToTop(benchmark::State& state) {
    Pull p;
    for (auto _ : state) p = fullThrottle(static_cast<int>(state.range(0)));
    state.counters["top_kmh"] = p.top;
    state.counters["s_to_30"] = p.toThirty;
    state.counters["s_to_95pc_top"] = p.toTop;
    state.counters["metres"] = p.metres;
    state.counters["shift_2nd_kmh"] = p.shift[0];
    state.counters["shift_3rd_kmh"] = p.shift[1];
}
BENCHMARK(BM_FullThrottleToTop)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
