/*
 * Puts the prelude in place of a shader's own leading #version line, as GLSL allows only one.
 */
#include <cstring>

#include "engine/platform/gl_context.h"

namespace engine::platform {

std::string withShaderPrelude(const char* source) {
    std::string text = source;
    if (text.rfind("#version", 0) == 0) {
        const auto end = text.find('\n');
        text.erase(0, end == std::string::npos ? text.size() : end + 1);
    }
    return shaderPrelude() + text;
}

}  // namespace engine::platform
