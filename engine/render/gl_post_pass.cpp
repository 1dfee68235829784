#include "engine/render/gl_post_pass.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

PostPass::PostPass() = default;

// Each way in is compiled the first time a frame takes it: most runs only
// ever take one, and every program the driver builds stays in memory.
GLuint PostPass::use(GLuint& program, const char* fs) {
    if (!program) {
        program = compileProgram(shaders::kPostRectsVs, fs);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uFrame"), 0);
        if (const GLint offset = glGetUniformLocation(program, "uOffset"); offset >= 0) glUniform2i(offset, 0, 0);
    }
    glUseProgram(program);
    return program;
}

PostPass::~PostPass() {
    frame_.release();
    for (GLuint p : {fxaa_, copy_, upscale_})
        if (p) glDeleteProgram(p);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostPass::prepare(const FramePlan& plan) {
    if (failed_) return false;
    if (frame_.fbo && (frame_.w != plan.frameWidth || frame_.h != plan.frameHeight)) {
        // A new size (the automatic quality scaling the view, a resized
        // window): the old frame goes before the new one is made.
        frame_.release();
        settleDeletedPictures();
    }
    if (frame_.ensure(plan.frameWidth, plan.frameHeight, GL_LINEAR)) return true;
    log::warning("offscreen frame unavailable; drawing without antialiasing");
    failed_ = true;
    return false;
}

void PostPass::run(const FramePlan& plan, bool smooth, bool still, FrameCounters& counters) {
    const bool scaled = plan.frameWidth != plan.width || plan.frameHeight != plan.height;
    if (!still || scaled) frameSmoothed_ = false;
    if (frameSmoothed_) {
        // The same picture as the last frame's, already smoothed.
        copyPixels(frame_.fbo, 0, plan.width, plan.height, GL_COLOR_BUFFER_BIT);
        ++counters.drawCalls;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, plan.width, plan.height);
    glDisable(GL_DEPTH_TEST);
    // Scaled up, the filtered reads smooth the edges themselves.
    if (scaled) use(upscale_, shaders::kUpscaleFs);
    else if (smooth) use(fxaa_, shaders::kFxaaFs);
    else use(copy_, shaders::kCopyFs);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_.tex);
    // Two triangles a rectangle, in clip space. A picture the frame keeps
    // smoothed is smoothed whole: the UI over it may change while it stays.
    const std::vector<PixelRect> whole{{0, 0, plan.width, plan.height}};
    const std::vector<PixelRect>& rects = plan.postArea.empty() || still ? whole : plan.postArea;
    std::vector<float> corners;
    corners.reserve(rects.size() * 12);
    const float sx = 2.f / static_cast<float>(plan.width), sy = 2.f / static_cast<float>(plan.height);
    for (const PixelRect& r : rects) {
        const float x0 = static_cast<float>(r.x) * sx - 1.f, x1 = static_cast<float>(r.x + r.w) * sx - 1.f;
        const float y0 = static_cast<float>(r.y) * sy - 1.f, y1 = static_cast<float>(r.y + r.h) * sy - 1.f;
        corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 2));
    glBindVertexArray(0);
    ++counters.drawCalls;
    counters.triangles += static_cast<int64_t>(rects.size() * 2);
    if (still && smooth && !scaled) {
        // Smoothed twice it would not be the same: the frame keeps the result.
        copyPixels(0, frame_.fbo, plan.width, plan.height, GL_COLOR_BUFFER_BIT);
        frameSmoothed_ = true;
    }
}

}  // namespace engine
