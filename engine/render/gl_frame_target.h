#pragma once
// An offscreen frame: a colour texture with a depth buffer behind one
// framebuffer (needs a current GL context).
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/pixel_rect.h"

namespace engine {

struct FrameTarget {
    GLuint fbo = 0, tex = 0, depth = 0;
    int w = 0, h = 0;

    /// Makes (or keeps) a frame of this size; false, with nothing held, when
    /// the driver cannot make it.
    bool ensure(int width, int height, GLint filter);
    void release();
};

/// Lets the driver free the pictures deleted since the last frame before
/// new ones are made. A software driver keeps a deleted frame until the few
/// frames in its queue that drew or read it are done and recycled: made at
/// once, the new frame would be held with the old (14 MB at 1920x1080 for
/// the 3D frame). Waits for the driver, so only for a change of size.
void settleDeletedPictures();

/// Copies a w x h picture from one framebuffer to another, pixel for pixel
/// (`what`: GL_COLOR_BUFFER_BIT or GL_DEPTH_BUFFER_BIT; 0 is the window),
/// and leaves the window bound.
void copyPixels(GLuint from, GLuint to, int w, int h, GLbitfield what);
/// The same for one rectangle, in place.
void copyPixels(GLuint from, GLuint to, const PixelRect& r, GLbitfield what);

/// The window's back buffer as RGBA rows from the top (alpha opaque);
/// empty for a size of nothing.
std::vector<uint8_t> readWindowPixels(int width, int height);

}  // namespace engine
