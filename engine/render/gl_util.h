#pragma once
// Shared GL helpers of the renderer (needs a current context).
namespace engine {
/// Compiles and links a program; errors go to the log.
unsigned compileProgram(const char* vertexSource, const char* fragmentSource);
}  // namespace engine
