#pragma once
// The GL context each platform asks for and what its shaders start with.
// The desktop opens OpenGL 3.3 core; the browser WebGL 2 (GL ES 3.0).
// CMake picks the matching gl_context_*.cpp.
#include <string>

namespace engine::platform {

/// Sets the context attributes (version, profile) before the window opens.
void requestGlContext();
/// Whether the current context can run the renderer; the reason when not.
bool glContextUsable(std::string* why);
/// The lines every shader starts with: the GLSL version and, where the
/// language needs them, default precisions.
const char* shaderPrelude();
/// The size a new window opens at; the browser's fills the page.
void adjustWindowSize(int& width, int& height);
/// The shader source with its own #version line replaced by the prelude.
std::string withShaderPrelude(const char* source);

}  // namespace engine::platform
