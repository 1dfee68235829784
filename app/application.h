#pragma once
// Wiring of one run: the data directory and store, the world and its scenes,
// the platform and the main loop.
#include <functional>
#include <memory>

#include "app/options.h"

namespace engine {
class World;
class Platform;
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
};

}  // namespace app
