#pragma once
// The GL context each platform asks for. The desktop opens OpenGL 3.3 core,
// the browser WebGL 2 (GL ES 3.0); CMake picks the matching gl_context_*.cpp,
// which also defines the shaders' prelude (engine/render/gl_program.h).
#include <string>

namespace engine::platform {

/// Sets the context attributes (version, profile) before the window opens.
void requestGlContext();
/// Whether the current context can run the renderer; the reason when not.
bool glContextUsable(std::string* why);
/// The size a new window opens at; the browser's fills the page.
void adjustWindowSize(int& width, int& height);

}  // namespace engine::platform
