#pragma once
// The window platform. On the desktop (window_desktop.cpp): an SDL2 window with an OpenGL 3.3 context, the
// player's input (mouse, touch, keyboard, game controllers) and the
// renderer. F11 toggles fullscreen, F12 saves a screenshot into
// `screenshotDir`. Closing the window ends the run (pollEvents returns false).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/render/graphics_quality.h"

namespace engine {

struct WindowOptions {
    std::string title = "Terminus";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
    /// Where F12 writes its screenshots.
    std::filesystem::path screenshotDir;
    /// What the renderer draws (antialiasing is fixed when the window opens).
    GraphicsQuality quality = GraphicsQuality::fromEnvironment();
    /// Lowers `quality` while frames come too slowly (engine/render/auto_quality.h).
    bool automaticQuality = false;
};

/// Opens the window; nullptr (and the reason in `error`) when no display or
/// no OpenGL 3.3 context is available.
std::unique_ptr<Platform> makeWindowPlatform(const WindowOptions& options, std::string* error = nullptr);

/// Writes RGBA rows (top first) as a PNG file.
bool writePng(const std::filesystem::path& path, const uint8_t* rgba, int width, int height);

}  // namespace engine
