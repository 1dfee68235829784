// --stats: one line on standard output when the run ends; headless runs
// report the simulation's frame times and nothing drawn.
#include <gtest/gtest.h>

#include <regex>

#include "terminus_process.h"

TEST(StatsRun, HeadlessRunPrintsOneStatsLine) {
    e2e::DataDir dir;
    const auto r = e2e::run({"--headless", "--stats", "--frames", "150", "--data-dir", dir.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::regex line(R"(frames=[1-9]\d* p50_ms=\d+\.\d\d p95_ms=\d+\.\d\d p99_ms=\d+\.\d\d draws=0 triangles=0\n)");
    EXPECT_TRUE(std::regex_match(r.out, line)) << r.out;
}
