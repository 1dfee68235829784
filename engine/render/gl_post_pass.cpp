#include "engine/render/gl_post_pass.h"

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

PostPass::PostPass() = default;

// Each way in is compiled the first time a frame takes it: most runs only
// ever take one, and every program the driver builds stays in memory.
GLuint PostPass::use(GLuint& program, const char* fs) {
    if (!program) {
        program = compileProgram(shaders::kPostVs, fs);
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
}

bool PostPass::prepare(const FramePlan& plan) {
    if (failed_) return false;
    if (frame_.ensure(plan.frameWidth, plan.frameHeight, GL_LINEAR)) return true;
    log::warning("offscreen frame unavailable; drawing without antialiasing");
    failed_ = true;
    return false;
}

void PostPass::run(const FramePlan& plan, bool smooth, bool still, GlScene& scene, FrameCounters& counters) {
    const bool scaled = plan.frameWidth != plan.width || plan.frameHeight != plan.height;
    if (!still || scaled) frameSmoothed_ = false;
    if (frameSmoothed_) {
        // The same picture as the last frame's, already smoothed.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, plan.width, plan.height, 0, 0, plan.width, plan.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    glBindVertexArray(scene.fullScreenVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++counters.drawCalls;
    ++counters.triangles;
    if (still && smooth && !scaled) {
        // Smoothed twice it would not be the same: the frame keeps the result.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
        glBlitFramebuffer(0, 0, plan.width, plan.height, 0, 0, plan.width, plan.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        frameSmoothed_ = true;
    }
}

}  // namespace engine
