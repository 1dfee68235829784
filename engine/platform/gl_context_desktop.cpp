/*
 * Asks SDL for a 3.3 core context, then checks through epoxy what the driver gave; the shader
 * prelude names the matching GLSL version.
 */
#include <SDL.h>
#include "engine/core/sdl_library.h"
#include <epoxy/gl.h>

#include "engine/platform/gl_context.h"
#include "engine/render/gl_program.h"

namespace engine::platform {

void requestGlContext() {
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool glContextUsable(std::string* why) {
    // epoxy counts ten times major plus minor: 3.3 is 33.
    if (epoxy_gl_version() >= 33) return true;
    if (why) *why = "OpenGL 3.3 is not available";
    return false;
}

void adjustWindowSize(int&, int&) {}

}  // namespace engine::platform

namespace engine {

const char* glslPrelude() { return "#version 330 core\n"; }

}  // namespace engine
