#pragma once
// The renderer's GL header in the browser build: WebGL 2 is GL ES 3.0.
// The few desktop calls the renderer makes map onto their ES forms here.
#include <GLES3/gl3.h>

inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
