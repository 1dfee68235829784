// The numbers' texts are made without std::to_chars (the browser build's
// library has none for floating point); here they must match it exactly.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/number_text.h"

namespace {

// The expected text, straight from std::to_chars. Shortest needs the overload without a format,
// which chooses between plain and exponent form itself.
template <class F>
std::string reference(F v, engine::NumberNotation n) {
    // Fixed notation needs the room: 5e-324 is "0.", 323 zeros and a 5, which makes 326
    // characters.
    char buf[512];
    std::to_chars_result r{};
    if (n == engine::NumberNotation::Fixed) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    else if (n == engine::NumberNotation::Scientific) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    else r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating null, so the end comes from r.ptr.
    return std::string(buf, r.ptr);
}

constexpr engine::NumberNotation kAll[] = {engine::NumberNotation::Fixed, engine::NumberNotation::Scientific,
                                           engine::NumberNotation::Shortest};

TEST(NumberText, MatchesToCharsOnHandPickedValues) {
    // The sum 0.2 + 0.1 is not the double 0.3: it needs 17 digits, 0.30000000000000004, while 0.3
    // stays short.
    const double doubles[] = {0.0,    -0.0,  1.0,   -1.0,   0.1,     0.2 + 0.1, 1e6,   1000000.0, 123456789.0,
                              1e15,   1e16,  1e-5,  9.99e-6, 5e-324, 1.7976931348623157e308, 2.5, 0.3, 12.75,
                              1e21,   1e22,  1e23,  4.35,   -273.15, 0.000123, 100.0, 1.0 / 3.0};
    for (const double d : doubles) {
        for (const auto n : kAll) EXPECT_EQ(engine::shortestText(d, n), reference(d, n)) << d;
    }
    // A float has its own shortest form: 0.1f must give 0.1, not the longer digits of its value
    // widened to double.
    const float floats[] = {0.f, 1.f, 0.1f, 1e6f, 16777216.f, 3.4028235e38f, 1e-45f, 1.17549435e-38f, 0.3f, 9.5f, 200.f};
    for (const float f : floats) {
        for (const auto n : kAll) EXPECT_EQ(engine::shortestText(f, n), reference(f, n)) << f;
    }
}

TEST(NumberText, MatchesToCharsOnRandomBitPatterns) {
    // The fixed seed gives the same patterns on every run, so a failure can be repeated.
    std::mt19937_64 rng(22);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const uint32_t fbits = static_cast<uint32_t>(bits >> 32);
        std::memcpy(&f, &fbits, sizeof f);
        for (const auto n : {engine::NumberNotation::Scientific, engine::NumberNotation::Shortest}) {
            // Random bits can also form infinities and NaNs, which have no digits to compare.
            if (std::isfinite(d)) {
                ASSERT_EQ(engine::shortestText(d, n), reference(d, n)) << bits;
            }
            if (std::isfinite(f)) {
                ASSERT_EQ(engine::shortestText(f, n), reference(f, n)) << fbits;
            }
        }
        // Fixed notation of everyday magnitudes, as the console prints them.
        const double everyday = std::ldexp(static_cast<double>(bits >> 11), -40);
        ASSERT_EQ(engine::shortestText(everyday, engine::NumberNotation::Fixed),
                  reference(everyday, engine::NumberNotation::Fixed));
    }
}

TEST(NumberText, ReadsOnlyPlainDecimals) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A plus is accepted in the exponent but not in front, and one stray character fails the whole
    // text: 1.5x does not read as 1.5.
    const Case cases[] = {{"2.5", true, 2.5},   {"-0.25", true, -0.25}, {".5", true, 0.5},  {"1e3", true, 1000},
                          {"1e+3", true, 1000}, {" 1", false, 0},       {"0x10", false, 0}, {"1.5x", false, 0},
                          {"", false, 0},       {"-", false, 0},        {"+1", false, 0},   {"1 ", false, 0}};
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(engine::readDecimal(c.text, v), c.ok) << c.text;
        // What v holds after a failed read is left open.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
