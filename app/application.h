#pragma once
// Wiring of one run: the data directory and store, the world and its scenes,
// the platform and the main loop.
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/options.h"

namespace engine {
class World;
class Platform;
class FrameStats;
}  // namespace engine

namespace app {

class Application {
public:
    /// Called between frames; false ends the run (the script console uses it).
    using BetweenFrames = std::function<bool(engine::World&)>;

    explicit Application(Options options);
    ~Application();

    /// Runs to the end; returns the process exit code.
    int run();
    /// The same in three steps, for a caller that drives the frames itself:
    /// start() returns -1 when the run can go on, else its exit code; step()
    /// runs one frame, false once the run is over; finish() returns the exit code.
    int start();
    bool step();
    int finish();
    /// No window: frames may come back to back.
    bool headless() const;
    void setBetweenFrames(BetweenFrames hook) { betweenFrames_ = std::move(hook); }
    /// Makes the platform; the default picks headless or the window.
    void setPlatformFactory(std::function<std::unique_ptr<engine::Platform>(const Options&)> factory) {
        platformFactory_ = std::move(factory);
    }
    int exitCodeOverride = -1;

private:
    Options options_;
    BetweenFrames betweenFrames_;
    std::function<std::unique_ptr<engine::Platform>(const Options&)> platformFactory_;

    using Clock = std::chrono::steady_clock;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::FrameStats> stats_;
    double elapsed_ = 0.0;
    int64_t frames_ = 0;
    Clock::time_point frameStart_{};
    std::string frameScene_;
    // --frame-log's file: a header, then a line a frame.
    std::FILE* frameLog_ = nullptr;
    int languageListener_ = -1;
    // The UI font's lookup, on a thread of its own during the start-up.
    std::future<void> fontLookup_;
    /// Waits for the font's lookup; false (said once) when no font is found.
    bool fontsFound();
};

}  // namespace app
