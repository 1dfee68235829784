#pragma once
// What the main loop needs from the machine: events, frame time, drawing.
// Both platforms live in engine/platform: the headless one opens nothing and
// runs fixed 1/60 s frames as fast as the machine allows; the window one
// opens an SDL2 window.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class World;

/// What the last frame drew, over every camera and the UI.
struct DrawCounts {
    int64_t draws = 0;
    int64_t triangles = 0;
    /// Which of the renderer's passes ran, one letter each in their order
    /// ("S" the shadow, "K" kept views, "M" the main view, "P" post, "U" the
    /// UI; lower case for a shadow whose still map was redrawn too), the kept
    /// views redrawn, and the automatic quality's step: for `--frame-log`.
    std::string passes;
    int keptRedrawn = 0;
    int autoStep = 0;
    /// Milliseconds of the window's thread in the renderer's steps: the plan,
    /// the swap of the last frame, the passes.
    float prepareMs = 0.f, swapMs = 0.f, drawMs = 0.f;
    /// How `drawMs` went, pass by pass in the order above.
    std::array<float, 5> passMs{};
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
