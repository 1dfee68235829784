#include "engine/render/gl_shadow_pass.h"

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

ShadowPass::ShadowPass() {
    program_ = compileProgram(shaders::kDepthVs, shaders::kDepthFs);
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
}

ShadowPass::~ShadowPass() {
    release();
    glDeleteProgram(program_);
}

void ShadowPass::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (tex_) glDeleteTextures(1, &tex_);
    fbo_ = tex_ = 0;
    size_ = 0;
    lastKey_ = 0;
}

bool ShadowPass::prepare(int size) {
    if (failed_) return false;
    if (fbo_ && size_ == size) return true;
    release();
    size_ = size;
    glGenTextures(1, &tex_);
    glBindTexture(GL_TEXTURE_2D, tex_);
    // 16 bits: over the light's 300 m a step is under 5 mm, far finer than
    // the lookup's bias, at half the memory of 24 (stored in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Hardware comparison with linear filtering: a soft 2x2 edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        log::warning("shadow map unavailable; drawing without shadows");
        failed_ = true;
        release();
    }
    return ok;
}

void ShadowPass::draw(const ShadowPlan& plan, GlScene& scene, FrameCounters& counters) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &plan.lightViewProj[0][0]);
    for (const DrawRun& r : plan.casters) scene.drawRun(r, counters);
    glDisable(GL_POLYGON_OFFSET_FILL);
    lastKey_ = plan.key;
}

}  // namespace engine
