// --stats: one line on standard output when the run ends; headless runs
// report the simulation's frame times and nothing drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "terminus_process.h"

TEST(StatsRun, HeadlessRunPrintsOneStatsLine) {
    e2e::DataDir dir;
    const auto r = e2e::run({"--headless", "--stats", "--frames", "150", "--data-dir", dir.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::regex line(R"(frames=[1-9]\d* p50_ms=\d+\.\d\d p95_ms=\d+\.\d\d p99_ms=\d+\.\d\d draws=0 triangles=0\n)");
    EXPECT_TRUE(std::regex_match(r.out, line)) << r.out;
}

// --frame-log: a header naming the columns, then one line a frame with as
// many fields; a headless run draws nothing, so its passes are "-".
TEST(StatsRun, FrameLogWritesAHeaderAndOneLineAFrame) {
    e2e::DataDir dir;
    const std::string log = dir.path() + "/frames.txt";
    const auto r = e2e::run({"--headless", "--frames", "20", "--frame-log", log, "--data-dir", dir.path()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(log);
    std::string header;
    ASSERT_TRUE(std::getline(in, header));
    const auto fields = [](const std::string& s) {
        std::istringstream words(s);
        return std::vector<std::string>{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    };
    const auto names = fields(header);
    ASSERT_EQ(names.front(), "frame");
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const auto f = fields(line);
        ASSERT_EQ(f.size(), names.size()) << line;
        EXPECT_EQ(std::stoi(f[0]), lines + 1) << line;
        EXPECT_GE(std::stod(f[1]), 0.0) << line;
        EXPECT_EQ(f[11], "-") << line;
    }
    // Every frame of the run, each timed at the start of the next step.
    EXPECT_EQ(lines, 20);
}
