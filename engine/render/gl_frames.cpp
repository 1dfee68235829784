// The renderer's offscreen frames: the kept pictures of views redrawn every
// Nth frame only, and the 3D view's own frame with the antialiasing pass
// that brings it into the window.
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/gl_renderer_impl.h"

namespace engine {

namespace {
// A colour texture with a depth buffer behind one framebuffer; false when
// the driver cannot make it (the caller releases what was made).
bool makeColourDepthFrame(int w, int h, GLint filter, GLuint& fbo, GLuint& tex, GLuint& depth) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}
}  // namespace

void GlRenderer::Impl::releaseCache(ViewCache& c) {
    if (c.fbo) glDeleteFramebuffers(1, &c.fbo);
    if (c.tex) glDeleteTextures(1, &c.tex);
    if (c.depth) glDeleteRenderbuffers(1, &c.depth);
    c = ViewCache{};
}

// The view's own frame of its viewport's size; false when none can be made.
bool GlRenderer::Impl::ensureCache(ViewCache& c, int w, int h) {
    if (c.fbo && c.w == w && c.h == h) return true;
    releaseCache(c);
    c.w = w, c.h = h;
    const bool ok = makeColourDepthFrame(w, h, GL_NEAREST, c.fbo, c.tex, c.depth);
    if (!ok) releaseCache(c);
    return ok;
}

// A view's kept picture into its place in the target.
void GlRenderer::Impl::drawCachedView(const ViewCache& c, int vx, int vy, GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(vx, vy, c.w, c.h);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(copyProgram);
    glUniform1i(glGetUniformLocation(copyProgram, "uFrame"), 0);
    glUniform2i(glGetUniformLocation(copyProgram, "uOffset"), vx, vy);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, c.tex);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++drawCalls;
    ++triangles;
}

void GlRenderer::Impl::releaseScene() {
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneTex) glDeleteTextures(1, &sceneTex);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneTex = sceneDepth = 0;
}

// The 3D view's own frame, for the antialiasing pass to read.
bool GlRenderer::Impl::ensureScene(int w, int h) {
    if (sceneFbo && w == sceneW && h == sceneH) return true;
    releaseScene();
    sceneW = w, sceneH = h;
    const bool ok = makeColourDepthFrame(w, h, GL_LINEAR, sceneFbo, sceneTex, sceneDepth);
    if (!ok) {
        log::warning("offscreen frame unavailable; drawing without antialiasing");
        quality.fxaa = false;
        quality.renderScale = 1.f;
        windowHasDepth = true;  // nothing better left
        releaseScene();
    }
    return ok;
}

// The offscreen 3D view into the window: smoothed, or copied as it is.
void GlRenderer::Impl::drawFxaa(int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    const GLuint prog = quality.fxaa ? fxaaProgram : copyProgram;
    glUseProgram(prog);
    glUniform1i(glGetUniformLocation(prog, "uFrame"), 0);
    if (!quality.fxaa) glUniform2i(glGetUniformLocation(prog, "uOffset"), 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTex);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++drawCalls;
    ++triangles;
}

}  // namespace engine
