// The automatic quality on frame-time traces: the order of its steps, what
// it leaves alone (single long frames, the band between its thresholds) and
// that it settles instead of flickering.
#include "engine/render/auto_quality.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
using engine::AutoQuality;
using engine::GraphicsQuality;

// Feeds `seconds` of frames of `ms` each; returns how often the step changed.
int feed(AutoQuality& q, float seconds, float ms) {
    int changes = 0;
    for (float t = 0.f; t < seconds; t += ms / 1000.f) changes += q.addFrame(ms / 1000.f);
    return changes;
}

// Runs a machine whose frame time depends on what is drawn; returns the
// step changes seen in the last `watch` seconds.
int drive(AutoQuality& q, float seconds, float watch, const std::function<float(const GraphicsQuality&)>& machineMs) {
    int changes = 0;
    for (float t = 0.f; t < seconds;) {
        const float ms = machineMs(q.quality());
        const bool changed = q.addFrame(ms / 1000.f);
        if (t >= seconds - watch) changes += changed;
        t += ms / 1000.f;
    }
    return changes;
}

// A frame's cost on a small machine: fill is most of it, the extras add up.
float smallMachine(const GraphicsQuality& g, float fullMs) {
    float ms = fullMs * 0.6f * g.renderScale * g.renderScale + fullMs * 0.1f;
    if (g.fxaa) ms += fullMs * 0.12f;
    if (g.shadows) ms += fullMs * (g.shadowMapSize >= 1024 ? 0.1f : 0.07f);
    ms += fullMs * 0.08f / float(g.mirrorRefresh);
    return ms;
}
}  // namespace

TEST(AutoQuality, StepsDownInOrderWhileFramesAreSlow) {
    AutoQuality q;
    std::vector<GraphicsQuality> seen{q.quality()};
    for (int frame = 0; frame < 300 && q.step() < AutoQuality::kSteps; ++frame) {
        if (q.addFrame(0.06f)) seen.push_back(q.quality());
    }
    ASSERT_EQ(seen.size(), size_t(AutoQuality::kSteps + 1));
    const GraphicsQuality high;
    // Each step lowers one thing more than the one before.
    EXPECT_EQ(seen[1].mirrorRefresh, 2);
    EXPECT_TRUE(seen[1].fxaa);
    EXPECT_FALSE(seen[2].fxaa);
    EXPECT_TRUE(seen[3].shadows);
    EXPECT_LT(seen[3].shadowMapSize, high.shadowMapSize);
    EXPECT_FALSE(seen[4].shadows);
    EXPECT_EQ(seen[4].renderScale, 1.f);
    EXPECT_EQ(seen[5].renderScale, 0.85f);
    EXPECT_EQ(seen[6].renderScale, 0.7f);
    EXPECT_EQ(seen[7].renderScale, 0.5f);
    // Nothing else is touched, at the bottom either.
    EXPECT_EQ(seen[7].sky, high.sky);
    EXPECT_EQ(seen[7].textures, high.textures);
    EXPECT_EQ(seen[7].culling, high.culling);
    EXPECT_EQ(feed(q, 5.f, 60.f), 0) << "no step below the last";
}

TEST(AutoQuality, StepsTheRequestAlreadyHasArePassedOver) {
    GraphicsQuality request;
    request.mirrorRefresh = 4;
    request.fxaa = false;
    AutoQuality q;
    q.setRequest(request);
    feed(q, 0.8f, 60.f);
    ASSERT_EQ(q.step(), 3);
    EXPECT_EQ(q.quality().mirrorRefresh, 4) << "never raised above the request";
    EXPECT_LT(q.quality().shadowMapSize, request.shadowMapSize);
    // And back up, past them again, to the request itself.
    feed(q, 10.f, 8.f);
    EXPECT_EQ(q.step(), 0);
    EXPECT_EQ(q.quality(), request);
}

TEST(AutoQuality, RecordedTraceMovesOnlyWhereItShould) {
    // A trace as the game sees it: a fast menu, a level loading (one long
    // frame), a slow start, frames in the band between the thresholds, a
    // stutter of single long frames, then room to spare.
    const struct {
        const char* label;
        float seconds, ms;
        int stepAfter;
    } trace[] = {
        {"menu", 5.f, 12.f, 0},
        {"level loading", 0.f, 400.f, 0},
        {"first slow window", 0.35f, 45.f, 0},
        {"slow: one step", 0.45f, 45.f, 1},
        {"slow: another", 0.75f, 45.f, 2},
        {"between the thresholds", 20.f, 25.f, 2},
        {"fast, but not for long", 2.f, 14.f, 2},
        {"between again", 1.f, 25.f, 2},
        {"fast for long enough: one up", 3.4f, 14.f, 1},
        {"and the next", 3.4f, 14.f, 0},
    };
    AutoQuality q;
    for (const auto& part : trace) {
        if (part.seconds == 0.f) {
            q.addFrame(part.ms / 1000.f);
        } else {
            feed(q, part.seconds, part.ms);
        }
        EXPECT_EQ(q.step(), part.stepAfter) << part.label;
    }
    // Single long frames among quick ones: the median does not see them.
    for (int i = 0; i < 300; ++i) q.addFrame(i % 4 == 0 ? 0.08f : 0.012f);
    EXPECT_EQ(q.step(), 0);
}

TEST(AutoQuality, SettlesOnASmallMachineAndStaysAtTheTopOnAFastOne) {
    const struct {
        const char* label;
        float fullMs;  // the frame at the full look
        bool lowered;
    } machines[] = {
        {"fast machine", 16.f, false},
        {"fast machine, busy at times", 24.f, false},
        {"two cores", 61.f, true},
        {"slower still", 90.f, true},
    };
    for (const auto& m : machines) {
        SCOPED_TRACE(m.label);
        AutoQuality q;
        const auto machine = [&](const GraphicsQuality& g) { return smallMachine(g, m.fullMs); };
        // Two minutes of play; the last ninety seconds hold still.
        EXPECT_EQ(drive(q, 120.f, 90.f, machine), 0);
        EXPECT_EQ(q.step() > 0, m.lowered);
        EXPECT_LE(machine(q.quality()), AutoQuality::Tuning{}.slowMs) << "settled where frames are quick enough";
        if (m.lowered) {
            // Not lower than needed: one step up would be too slow again.
            AutoQuality up;
            GraphicsQuality above = AutoQuality::lowered({}, q.step() - 1);
            EXPECT_GT(machine(above), AutoQuality::Tuning{}.fastMs);
        }
    }
}

TEST(AutoQuality, AStepUpThatDoesNotHoldWaitsLongerEachTime) {
    // A machine that is fast one step down and slow one step up.
    const auto machine = [](const GraphicsQuality& g) { return g.mirrorRefresh == 1 ? 40.f : 15.f; };
    AutoQuality q;
    // Each failed try doubles the wait: few changes, and fewer as time goes.
    const int early = drive(q, 30.f, 30.f, machine);
    const int late = drive(q, 120.f, 60.f, machine);
    EXPECT_GT(early, 0);
    EXPECT_LE(late, 2) << "at most one try a minute";
    EXPECT_EQ(q.step(), 1);

    // A new request starts from the top with the short wait again.
    GraphicsQuality other;
    other.sky = false;
    q.setRequest(other);
    EXPECT_EQ(q.step(), 0);
}
