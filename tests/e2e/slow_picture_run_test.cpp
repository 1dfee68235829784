// A run that quits while the campaign picture is still decoding: the decode
// is stopped rather than waited for, and the run ends as any other. How soon
// it ends is measured in bench/quit_run_bench.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "net/slow_picture.h"
#include "tests/e2e/served_sample_config.h"
#include "tests/e2e/terminus_process.h"

namespace fs = std::filesystem;

TEST(SlowPictureRun, QuittingWhileTheCampaignPictureDecodesStopsTheDecodeAndExitsZero) {
    testing_support::ServedSampleConfig served(testing_support::slowPng());
    const e2e::DataDir data;
    const fs::path script = fs::path(data.path()) / "quit.script";
    // The script ends, and with it the run, as soon as the decode is under way.
    std::ofstream(script) << "until MonetizationManager.PictureDecoding == true within 600\n"
                             "print MonetizationManager.PictureDecoding\n";
    const e2e::Outcome run = e2e::run({"--headless", "--verbose", "--config-url", served.url(), "--script",
                                       script.string(), "--data-dir", data.path()});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.printed.at("MonetizationManager.PictureDecoding"), "true") << run.out;
    EXPECT_NE(run.err.find("cross-promotion picture: its decode is stopped, the game quits"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("/promo.png refused"), std::string::npos) << run.err;
}
