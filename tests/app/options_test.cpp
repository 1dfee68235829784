// The command line's window choices reach the run's options as given.
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace {
// Feeds argument lists to app::parseOptions() and checks the window fields it fills. parse() puts
// a program name in front, where argv has it, and returns the parser's optional, which is empty
// when the arguments are accepted.
std::optional<int> parse(std::vector<const char*> args, app::Options& out) {
    args.insert(args.begin(), "terminus");
    return app::parseOptions(static_cast<int>(args.size()), args.data(), out);
}
}  // namespace

TEST(CommandLineOptions, WindowAndFullscreenAreThisRunsOwn) {
    app::Options plain;
    ASSERT_FALSE(parse({}, plain));
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_FALSE(plain.window) << "without --window the options file decides";

    app::Options given;
    ASSERT_FALSE(parse({"--window", "1600x900", "--fullscreen"}, given));
    EXPECT_TRUE(given.fullscreen);
    ASSERT_TRUE(given.window);
    EXPECT_EQ(*given.window, std::make_pair(1600, 900));
}
