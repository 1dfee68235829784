#pragma once
// An offscreen frame: a colour texture with a depth buffer behind one
// framebuffer (needs a current GL context).
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

struct FrameTarget {
    GLuint fbo = 0, tex = 0, depth = 0;
    int w = 0, h = 0;

    /// Makes (or keeps) a frame of this size; false, with nothing held, when
    /// the driver cannot make it.
    bool ensure(int width, int height, GLint filter);
    void release();
};

/// Copies a w x h picture from one framebuffer to another, pixel for pixel
/// (`what`: GL_COLOR_BUFFER_BIT or GL_DEPTH_BUFFER_BIT; 0 is the window),
/// and leaves the window bound.
void copyPixels(GLuint from, GLuint to, int w, int h, GLbitfield what);

/// The window's back buffer as RGBA rows from the top (alpha opaque);
/// empty for a size of nothing.
std::vector<uint8_t> readWindowPixels(int width, int height);

}  // namespace engine
