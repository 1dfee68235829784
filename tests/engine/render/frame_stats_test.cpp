// The --stats line: its exact shape, the warm-up frames of each scene left
// out, and per-frame averages of draws and triangles.
#include <gtest/gtest.h>

#include <regex>

#include "engine/render/frame_stats.h"

using engine::FrameStats;

TEST(FrameStats, LineHasTheDocumentedShape) {
    FrameStats s;
    s.warmupFrames = 0;
    for (int i = 1; i <= 100; ++i) s.add(static_cast<double>(i), "GamePlay", 10, 1000 + i);
    const std::regex shape(R"(frames=\d+ p50_ms=\d+\.\d+ p95_ms=\d+\.\d+ p99_ms=\d+\.\d+ draws=\d+ triangles=\d+)");
    EXPECT_TRUE(std::regex_match(s.line(), shape)) << s.line();
    EXPECT_EQ(s.line(), "frames=100 p50_ms=50.00 p95_ms=95.00 p99_ms=99.00 draws=10 triangles=1051");
}

TEST(FrameStats, LeavesOutTheFirstFramesOfEachScene) {
    FrameStats s;
    s.warmupFrames = 2;
    for (double ms : {90.0, 80.0, 5.0, 5.0}) s.add(ms, "MainMenu", 1, 1);
    for (double ms : {70.0, 60.0, 7.0}) s.add(ms, "GamePlay", 3, 3);
    EXPECT_EQ(s.frames(), 3);
    EXPECT_DOUBLE_EQ(s.percentile(100), 7.0);
}

TEST(FrameStats, HeadlessAndEmptyRunsPrintZeros) {
    FrameStats s;
    EXPECT_EQ(s.line(), "frames=0 p50_ms=0.00 p95_ms=0.00 p99_ms=0.00 draws=0 triangles=0");
}
