// A builder's check of what it wired names every reference the layout lost.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/wired.h"

TEST(Wired, EachMissingReferenceIsOneErrorNamingItsOwnerAndItself) {
    engine::log::Capture log;
    EXPECT_TRUE(engine::checkWired("UIManager", {{"PausePanel", true}, {"PauseFrame", true}}));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(engine::checkWired("UIManager", {{"PausePanel", true}, {"PauseFrame", false}, {"WinFrame", false}}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("error: UIManager: PauseFrame is not wired"), 1);
    EXPECT_EQ(log.count("error: UIManager: WinFrame is not wired"), 1);
}
