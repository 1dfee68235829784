// Views with a refresh interval: which of the frames they are redrawn on.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/refresh_schedule.h"

namespace {

struct Case {
    const char* label;
    int interval;
    int phase;
    const char* drawn;  // frames 0..7: 'x' redrawn, '.' kept
};

const Case kCases[] = {
    {"every frame", 1, 0, "xxxxxxxx"},
    {"every second frame", 2, 0, "x.x.x.x."},
    {"every second frame, second view takes turns", 2, 1, ".x.x.x.x"},
    {"every fourth frame", 4, 0, "x...x..."},
    {"every fourth frame, phase 3", 4, 3, ".x...x.."},
    {"nonsense interval draws every frame", 0, 0, "xxxxxxxx"},
};

TEST(RefreshSchedule, RedrawsOnEveryNthFrameOnly) {
    for (const Case& c : kCases) {
        std::string drawn;
        for (uint64_t frame = 0; frame < 8; ++frame)
            drawn += engine::refreshDue(frame, c.interval, c.phase, /*hasPicture=*/true) ? 'x' : '.';
        EXPECT_EQ(drawn, c.drawn) << c.label;
    }
}

TEST(RefreshSchedule, AViewWithoutAPictureIsDrawnAtOnce) {
    // A mirror that just appeared (or was resized) is not left black until its turn.
    EXPECT_TRUE(engine::refreshDue(1, 2, 0, /*hasPicture=*/false));
    EXPECT_TRUE(engine::refreshDue(3, 4, 1, /*hasPicture=*/false));
}

}  // namespace
