/*
 * Joins the prelude, the defines and a body into one source per stage, then links both stages into
 * a program the caller owns. A failure is logged, not returned.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace engine {

unsigned compileProgram(const char* vs, const char* fs, const std::string& defines) {
    auto stage = [&defines](GLenum type, const char* body) {
        const std::string src = std::string(glslPrelude()) + defines + body;
        const char* text = src.c_str();
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &text, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char msg[1024];
            glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
            log::error(std::string("shader: ") + msg);
        }
        return s;
    };
    GLuint p = glCreateProgram();
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // The name returned is nonzero even after a failed link, so callers that build on zero do not
    // compile it again every frame.
    if (!ok) {
        char msg[1024];
        glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
        log::error(std::string("shader link: ") + msg);
    }
    return p;
}

}  // namespace engine
