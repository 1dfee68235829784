// Frame cost of a scene with 1,000 behaviours, 100 running routines and 100 tweens.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {
struct Spinner : Behaviour {
    float angle = 0.f;
    void update() override { angle += world().time().deltaTime * 90.f; }
};

// The loop has no end, so a started routine does not finish by itself. At 1/60 s a frame it wakes
// about every 15 frames and waits in between.
struct Looper : Behaviour {
    int laps = 0;
    Routine loop() {
        for (;;) {
            co_await Seconds{0.25f};
            ++laps;
        }
    }
};

// Each finished tween starts the next, so one call to pulse keeps a tween going on the object. The
// 1.5 threshold lies between the two targets: from scale 1 it grows to 2, from 2 it shrinks to 1.
struct Pulser : Behaviour {
    void pulse() {
        tween::scale(object(), object().localScale().x > 1.5f ? 1.f : 2.f, 0.5f)
            .setEase(Ease::OutBounce)
            .onComplete([this] { pulse(); });
    }
};
}  // namespace

static void BM_FrameWithThousandBehaviours(benchmark::State& state) {
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto& o = w.create("obj" + std::to_string(i));
        o.add<Spinner>();
        if (i < 100) {
            auto& l = o.add<Looper>();
            l.startRoutine(l.loop());
            o.add<Pulser>().pulse();
        }
    }
    // Run outside the timing, so work that only the first frame does is not measured.
    w.frame(1.f / 60);
    for (auto _ : state) {
        w.frame(1.f / 60);
    }
    state.counters["routines"] = static_cast<double>(w.routines().running());
    state.counters["tweens"] = static_cast<double>(w.system<TweenSystem>().running());
}
BENCHMARK(BM_FrameWithThousandBehaviours)->Unit(benchmark::kMicrosecond);
