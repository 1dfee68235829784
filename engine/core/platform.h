#pragma once
// What the main loop needs from the machine: events, frame time, drawing.
// The headless platform opens nothing and runs fixed 1/60 s frames as fast
// as the machine allows; the window platform lives in engine/render.
#include <memory>
#include <string>

namespace engine {

class World;

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool headless() const = 0;
    /// Handles pending window and input events; false once the player closes the window.
    virtual bool pollEvents(World& world) = 0;
    /// Unscaled seconds the next frame covers.
    virtual float frameDelta() = 0;
    /// Draws the frame (nothing when headless).
    virtual void render(World& world) = 0;
    /// Writes the last rendered frame as PNG; false when there is none.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

/// Fixed 1/60 s frames, no window, no audio device, nothing rendered.
std::unique_ptr<Platform> makeHeadlessPlatform();

}  // namespace engine
