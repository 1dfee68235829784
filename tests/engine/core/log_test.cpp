/*
 * Pours about 20 MB of long lines into the log and checks what its history still holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

using namespace engine;

TEST(Log, KeptHistoryStaysWithinItsByteBudgetAndKeepsTheNewestLine) {
    log::Quiet quiet;
    const std::string bulk(100 * 1024, 'x');  // a long stored name, say
    for (int i = 0; i < 200; ++i) log::info("line " + std::to_string(i) + " " + bulk);
    log::info("the last short line");

    size_t bytes = 0;
    for (const auto& line : log::history()) bytes += line.size();
    EXPECT_LE(bytes, log::kHistoryBytes);
    // An empty history would pass the budget check too, and back() needs at least one line.
    ASSERT_FALSE(log::history().empty());
    EXPECT_EQ(log::history().back(), "info: the last short line");
    EXPECT_TRUE(log::contains("info: line 199 xxx")) << "recent long lines are kept, shortened";
}
