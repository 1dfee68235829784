/*
 * Checks the payout arithmetic of a finished trip without a world or UI. A table pairs trip inputs
 * with the figures computeTrip must give and the texts built from them; one test walks the table,
 * and two smaller ones pin the running happiness average and the number format. The tests share
 * constants alone, so their order does not matter.
 */
#include "game/level_ui/trip_results.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct PayoutCase {
    const char* label;
    TripOutcome trip;
    int Dm, Hp, base, E;
    const char* M;  // the multiplier as the panel prints it
    int T, S;
    const char* distanceText;
};

constexpr bool kWin = true, kLoss = false;
constexpr int kHighway = 0, kCity = 1;

// With g the gauge, Hp is 100 - g cut to an int, and base is Dm / Hp in whole numbers, or 0 when
// Hp is 0. City win in the middle band: 1530 / 54 = 28, plus 150 is 178, times 1.5 is T = 267, and
// S = 1530 + 1 * 267 = 1797, with the multiplier cut to 1 for the score. A loss adds 50 instead,
// uses multiplier 1 and scores 0.
const PayoutCase kCases[] = {
    {"highway win, 4 passengers", {10.f, 2345.6f, kWin, kHighway, 4}, 2345, 90, 26, 426, "2", 852, 4049, "2345.6 m"},
    {"city win, middle band", {45.5f, 1530.25f, kWin, kCity, 0}, 1530, 54, 28, 178, "1.5", 267, 1797, "1530.25 m"},
    {"city win, unhappy: truncated multiplier 0",
     {85.f, 800.f, kWin, kCity, 0},
     800,
     15,
     53,
     203,
     "0.2",
     40,
     800,
     "800 m"},
    {"H exactly 80 is the top band", {20.f, 1000.f, kWin, kCity, 0}, 1000, 80, 12, 162, "2", 324, 1648, "1000 m"},
    {"H just below 80", {20.5f, 1000.f, kWin, kCity, 0}, 1000, 79, 12, 162, "1.5", 243, 1243, "1000 m"},
    {"H exactly 50 is the middle band", {50.f, 1000.f, kWin, kCity, 0}, 1000, 50, 20, 170, "1.5", 255, 1255, "1000 m"},
    {"H exactly 20 is the low band", {80.f, 1000.f, kWin, kCity, 0}, 1000, 20, 50, 200, "1", 200, 1200, "1000 m"},
    {"g = 0: distance over 100", {0.f, 2345.6f, kWin, kCity, 0}, 2345, 100, 23, 173, "2", 346, 3037, "2345.6 m"},
    {"g = 99.5: no division, bonus alone", {99.5f, 500.f, kWin, kCity, 0}, 500, 0, 0, 150, "0.2", 30, 500, "500 m"},
    {"loss from the watcher's 95", {95.f, 1000.f, kLoss, kHighway, 7}, 1000, 5, 200, 250, "1", 250, 0, "1000 m"},
    {"loss in City mode, nothing driven", {0.f, 0.f, kLoss, kCity, 0}, 0, 100, 0, 50, "1", 50, 0, "0 m"},
};

}  // namespace

TEST(TripPayout, FiguresAndTextsOfEachCase) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        const TripFigures f = computeTrip(c.trip);
        EXPECT_EQ(f.Dm, c.Dm);
        EXPECT_EQ(f.Hp, c.Hp);
        EXPECT_EQ(f.base, c.base);
        EXPECT_EQ(f.E, c.E);
        EXPECT_EQ(formatGeneral(f.M), c.M);
        EXPECT_EQ(f.T, c.T);
        EXPECT_EQ(formatGeneral(static_cast<float>(f.T)), std::to_string(c.T));
        EXPECT_EQ(f.S, c.S);
        EXPECT_EQ(formatDistance(c.trip.distance), c.distanceText);
    }
}

// The mean of two ints drops its half: (95 + 90) / 2 = 92.5 gives 92.
TEST(TripPayout, RunningAverageOfHappinessTruncates) {
    const struct {
        int stored, Hp, expected;
    } cases[] = {{100, 90, 95}, {95, 90, 92}, {0, 5, 2}, {0, 0, 0}, {92, 100, 96}};
    for (const auto& c : cases) EXPECT_EQ(averageHappiness(c.stored, c.Hp), c.expected) << c.stored << " " << c.Hp;
}

// An eighth digit no longer fits, so 12345678 is rounded and printed with an exponent.
TEST(TripPayout, GeneralFormatKeepsSevenSignificantDigits) {
    EXPECT_EQ(formatGeneral(1234567.f), "1234567");
    EXPECT_EQ(formatGeneral(12345678.f), "1.234568e+07");
    EXPECT_EQ(formatGeneral(0.25f), "0.25");
    EXPECT_EQ(formatDistance(12.5f), "12.5 m");
}
