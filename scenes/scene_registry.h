#pragma once
// Registers every scene of the game and starts a run.
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace scenes {

/// What the command line hands to the game.
struct LaunchOptions {
    std::string configUrl;      // overrides the shipped configuration address when set
    std::string startScene;     // empty: the splash scene
    int mode = 0;
    int level = 0;
    int bus = 0;
    /// Draws the world as it is into the window. Given, a level started from
    /// the command line shows the loading screen's picture while it is built.
    std::function<void()> showFrame;
};

/// Registers the splash scene first, then the named scenes.
void registerAll(engine::World& world, const LaunchOptions& options);

/// Loads the first scene, or the start scene with the director's choices set
/// after the run-wide objects exist. False when the start scene is unknown.
bool start(engine::World& world, const LaunchOptions& options);

}  // namespace scenes
