// The shipped ad settings: time-outs a player would not sit through are held
// to a sane range, and a file that is no small regular file leaves ads off.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "game/ads/ad_settings.h"

namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes running side by side apart. Within one process
// the path is the same on each call, and opening the stream cuts the old text off. The stream is a
// temporary, so it is flushed and closed before the path is returned.
fs::path settingsFile(const std::string& text) {
    const fs::path p = fs::temp_directory_path() / ("terminus-ad-settings-" + std::to_string(getpid()) + ".json");
    std::ofstream(p) << text;
    return p;
}
}  // namespace

TEST(AdSettings, TimeOutsAreHeldToASaneRangeWithAWarning) {
    const game::AdSettings defaults;
    struct Case {
        const char* given;
        double connect;  // what is taken
        bool warned;
    };
    // A number above the range is cut to its upper end (1e9 gives 10) and one below it is raised
    // to the lower end (0.001 gives 0.1), both with a warning. A negative number or a text gives
    // the default instead, with no warning naming the member.
    const Case cases[] = {
        {"2", 2.0, false},
        {"1e9", 10.0, true},
        {"0.001", 0.1, true},
        {"-5", defaults.ConnectTimeoutSeconds, false},
        {"\"ten\"", defaults.ConnectTimeoutSeconds, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const fs::path file = settingsFile(std::string(R"({"ConnectTimeoutSeconds": )") + c.given +
                                           R"(, "TotalTimeoutSeconds": 1e9, "DemoAdLoadSeconds": 1e9})");
        engine::log::Capture cap;
        engine::log::Quiet quiet;
        const game::AdSettings s = game::loadAdSettings(file);
        EXPECT_DOUBLE_EQ(s.ConnectTimeoutSeconds, c.connect);
        // The other two members are out of range in every case, so the check looks for this
        // member's quoted name and not for just any warning.
        EXPECT_EQ(cap.contains("\"ConnectTimeoutSeconds\""), c.warned);
        EXPECT_LE(s.TotalTimeoutSeconds, 15.0);
        EXPECT_LE(s.DemoAdLoadSeconds, 30.f);
        fs::remove(file);
    }
}

// Opening a FIFO to read normally blocks until a writer opens it, and there is none here: a loader
// that opened the path like a plain file would hang the test.
TEST(AdSettings, AFifoInPlaceOfTheFileLeavesAdsOffWithoutWaiting) {
    const fs::path fifo = fs::temp_directory_path() / ("terminus-ad-fifo-" + std::to_string(getpid()));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    engine::log::Capture cap;
    engine::log::Quiet quiet;
    const game::AdSettings s = game::loadAdSettings(fifo);
    EXPECT_TRUE(s.url.empty());
    EXPECT_TRUE(cap.contains("it is not a regular file); ads stay off"));
    fs::remove(fifo);
}
