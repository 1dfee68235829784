#pragma once
// What the main loop needs from the machine: events, frame time, drawing.
// Both platforms live in engine/platform: the headless one opens nothing and
// runs fixed 1/60 s frames as fast as the machine allows; the window one
// opens an SDL2 window.
#include <cstdint>
#include <string>

namespace engine {

class World;

/// What the last frame drew, over every camera and the UI.
struct DrawCounts {
    int64_t draws = 0;
    int64_t triangles = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool headless() const = 0;
    /// Handles pending window and input events; false once the player closes the window.
    virtual bool pollEvents(World& world) = 0;
    /// Unscaled seconds the next frame covers.
    virtual float frameDelta() = 0;
    /// Draws the frame (nothing when headless). The window shows it when the
    /// next frame is drawn, or at `present`.
    virtual void render(World& world) = 0;
    /// Shows the frame drawn last now (a picture that must be seen before a
    /// long wait, such as the loading screen).
    virtual void present() {}
    /// Writes the last rendered frame as PNG; false when there is none.
    virtual bool saveScreenshot(const std::string& path) = 0;
    /// Draw calls and triangles of the last rendered frame (none when headless).
    virtual DrawCounts lastDrawCounts() const { return {}; }
};

}  // namespace engine
