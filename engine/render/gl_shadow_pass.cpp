#include "engine/render/gl_shadow_pass.h"

#include "engine/core/log.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {
namespace {

// More squares than this to put back, and the whole map is copied in one.
constexpr size_t kMostPatches = 48;

}  // namespace

ShadowPass::ShadowPass() {
    program_ = compileProgram(shaders::kDepthVs, shaders::kDepthFs);
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
}

ShadowPass::~ShadowPass() {
    release();
    glDeleteProgram(program_);
}

void ShadowPass::release() {
    for (Map* m : {&still_, &moving_}) {
        if (m->fbo) glDeleteFramebuffers(1, &m->fbo);
        if (m->tex) glDeleteTextures(1, &m->tex);
        *m = {};
    }
    size_ = 0;
    current_ = 0;
    forget();
}

bool ShadowPass::make(Map& m) {
    glGenTextures(1, &m.tex);
    glBindTexture(GL_TEXTURE_2D, m.tex);
    // 16 bits: over the light's 300 m a step is under 5 mm, far finer than
    // the lookup's bias, at half the memory of 24 (stored in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Hardware comparison with linear filtering: a soft 2x2 edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

bool ShadowPass::prepare(int size) {
    if (failed_) return false;
    if (still_.fbo && size_ == size) return true;
    const bool resized = still_.fbo != 0;
    release();
    if (resized) settleDeletedPictures();  // the old maps go before the new ones come
    size_ = size;
    // The map for moving casters is made when something first moves: a
    // still scene (a menu's stage) needs none.
    if (make(still_)) return true;
    log::warning("shadow map unavailable; drawing without shadows");
    failed_ = true;
    release();
    return false;
}

void ShadowPass::drawCasters(const Map& into, const std::vector<DrawRun>& runs, bool clear, const Mat4& lightVp, GlScene& scene,
                             FrameCounters& counters) {
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    glViewport(0, 0, size_, size_);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    if (runs.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, &lightVp[0][0]);
    for (const DrawRun& r : runs) scene.drawRun(r, counters);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowPass::draw(const ShadowPlan& plan, GlScene& scene, FrameCounters& counters) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (plan.redrawStill) {
        drawCasters(still_, plan.still, true, plan.lightViewProj, scene, counters);
        lastStillKey_ = plan.stillKey;
    }
    current_ = still_.tex;
    if (!plan.moving.empty() && !moving_.fbo && !make(moving_)) {
        // This frame shows the still casters' shadows alone; the next plan
        // draws without shadows.
        log::warning("shadow map unavailable; drawing without shadows");
        failed_ = true;
        return;
    }
    if (!plan.moving.empty()) {
        // The still map's depths copied over, the moving casters on top. Of a
        // copy of the same still map only what the last casters drew over
        // is put back: a few squares, not the whole map each frame.
        int64_t area = 0;
        for (const PixelRect& r : written_) area += static_cast<int64_t>(r.w) * r.h;
        const bool patch = movingBase_ != 0 && movingBase_ == lastStillKey_ && written_.size() <= kMostPatches &&
                           area * 4 <= static_cast<int64_t>(size_) * size_;
        if (patch) {
            for (const PixelRect& r : written_) copyPixels(still_.fbo, moving_.fbo, r, GL_DEPTH_BUFFER_BIT);
        } else {
            copyPixels(still_.fbo, moving_.fbo, size_, size_, GL_DEPTH_BUFFER_BIT);
        }
        drawCasters(moving_, plan.moving, false, plan.lightViewProj, scene, counters);
        current_ = moving_.tex;
        // A caster that cannot be bounded leaves the next copy whole.
        movingBase_ = plan.movingBounded ? lastStillKey_ : 0;
        written_ = plan.movingArea;
    }
    lastKey_ = plan.key;
}

}  // namespace engine
