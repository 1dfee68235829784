#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/platform/gl_context.h"

namespace engine::platform {

void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool glContextUsable(std::string* why) {
    if (epoxy_gl_version() >= 33) return true;
    if (why) *why = "OpenGL 3.3 is not available";
    return false;
}

const char* shaderPrelude() { return "#version 330 core\n"; }

void adjustWindowSize(int&, int&) {}

}  // namespace engine::platform
