#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

namespace app {

std::optional<int> parseOptions(int argc, const char* const* argv, Options& out) {
    CLI::App cli{"Terminus: drive the bus, carry the passengers, park at the terminal."};
    cli.add_flag("--headless", out.headless, "Run without a window, audio device or rendering");
    auto* seconds = cli.add_option("--seconds", out.seconds, "Quit after this many seconds of unscaled time")
                        ->check(CLI::NonNegativeNumber);
    auto* frames = cli.add_option("--frames", out.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    seconds->excludes(frames);
    cli.add_option("--data-dir", out.dataDir, "Folder for saved progress (default $XDG_DATA_HOME/terminus)");
    cli.add_option("--seed", out.seed, "Seed for the random numbers");
    cli.add_option("--config-url", out.configUrl, "Address of the ad configuration document");
    cli.add_option("--screenshot", out.screenshot, "Write the last rendered frame as PNG before exiting");
    auto* start = cli.add_option("--start", out.startScene, "Begin in this scene (MainMenu, GamePlay, ...)");
    cli.add_option("--mode", out.mode, "With --start: game mode, 0 Highway or 1 City")->needs(start)->check(CLI::Range(0, 1));
    cli.add_option("--level", out.level, "With --start: level number, from 0")->needs(start)->check(CLI::NonNegativeNumber);
    cli.add_option("--bus", out.bus, "With --start: bus number, 0 to 3")->needs(start)->check(CLI::Range(0, 3));
    cli.add_flag("--stats", out.stats, "Print frame times, draw calls and triangles as one line on exit");
    cli.add_option("--script", out.script, "Run console commands from this file ('-' for standard input)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        if (const auto nl = message.find('\n'); nl != std::string::npos) message.resize(nl);
        std::fprintf(stderr, "terminus: %s (see --help)\n", message.c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
