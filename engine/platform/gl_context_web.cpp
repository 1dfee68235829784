#include <SDL.h>
#include <emscripten.h>

#include "engine/platform/gl_context.h"
#include "engine/render/gl_program.h"

namespace engine::platform {

void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

bool glContextUsable(std::string* why) {
    // SDL asks for WebGL 2 and falls back to WebGL 1 quietly: say which.
    const int webgl2 = EM_ASM_INT({
        const gl = Module.ctx || (Module.canvas && Module.canvas.getContext('webgl2'));
        return (typeof WebGL2RenderingContext !== 'undefined' && gl instanceof WebGL2RenderingContext) ? 1 : 0;
    });
    if (webgl2) return true;
    if (why) *why = "this browser has no WebGL 2";
    return false;
}

void adjustWindowSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
    if (width < 64 || height < 64) width = 1280, height = 720;
}

}  // namespace engine::platform

namespace engine {

// GLSL ES 3.00 has no default precision for floats in fragment shaders
// nor for samplers; the desktop's defaults (high) are given here.
const char* glslPrelude() {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n"
           "precision highp sampler2DArray;\n"
           "precision highp sampler2DArrayShadow;\n"
           "precision highp samplerCube;\n"
           "precision highp sampler3D;\n";
}

}  // namespace engine
