#include "engine/render/gl_post_pass.h"

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

PostPass::PostPass() {
    fxaa_ = compileProgram(shaders::kPostVs, shaders::kFxaaFs);
    copy_ = compileProgram(shaders::kPostVs, shaders::kCopyFs);
    upscale_ = compileProgram(shaders::kPostVs, shaders::kUpscaleFs);
    fxaaFrame_ = glGetUniformLocation(fxaa_, "uFrame");
    copyFrame_ = glGetUniformLocation(copy_, "uFrame");
    copyOffset_ = glGetUniformLocation(copy_, "uOffset");
    upscaleFrame_ = glGetUniformLocation(upscale_, "uFrame");
}

PostPass::~PostPass() {
    frame_.release();
    for (GLuint p : {fxaa_, copy_, upscale_}) glDeleteProgram(p);
}

bool PostPass::prepare(const FramePlan& plan) {
    if (failed_) return false;
    if (frame_.ensure(plan.frameWidth, plan.frameHeight, GL_LINEAR)) return true;
    log::warning("offscreen frame unavailable; drawing without antialiasing");
    failed_ = true;
    return false;
}

void PostPass::run(const FramePlan& plan, bool smooth, GlScene& scene, FrameCounters& counters) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, plan.width, plan.height);
    glDisable(GL_DEPTH_TEST);
    const bool scaled = plan.frameWidth != plan.width || plan.frameHeight != plan.height;
    // Scaled up, the filtered reads smooth the edges themselves.
    if (scaled) {
        glUseProgram(upscale_);
        glUniform1i(upscaleFrame_, 0);
    } else if (smooth) {
        glUseProgram(fxaa_);
        glUniform1i(fxaaFrame_, 0);
    } else {
        glUseProgram(copy_);
        glUniform1i(copyFrame_, 0);
        glUniform2i(copyOffset_, 0, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_.tex);
    glBindVertexArray(scene.fullScreenVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++counters.drawCalls;
    ++counters.triangles;
}

}  // namespace engine
