#pragma once
// Shader programs (needs a current GL context).
#include <string>

namespace engine {

/// The lines every shader of the game starts with: the GLSL version and any
/// default precisions. Defined once per platform beside its GL context
/// (engine/platform/gl_context_*.cpp), the one place that names them.
const char* glslPrelude();

/// Compiles and links a program from shader bodies without a version line;
/// `defines` ("#define TEXTURED\n" ...) go right after the prelude. Errors
/// go to the log.
unsigned compileProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines = {});

}  // namespace engine
