/*
 * Keeps one offscreen frame per camera whose view is kept, and a set of the cameras whose frame
 * holds a finished picture. The renderer calls prepare first, which matches the frames to the
 * plan; draw then fills those due and marks them pictured, and copyInto puts them into the target.
 * Planning reads that set back, so a camera must leave it whenever its frame is lost.
 */
#include "engine/render/gl_kept_views.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine {

KeptViews::KeptViews() = default;

KeptViews::~KeptViews() {
    for (auto& [cam, f] : frames_) f.release();
    if (copyProgram_) glDeleteProgram(copyProgram_);
}

bool KeptViews::prepare(const FramePlan& plan) {
    // Views gone from the plan let their pictures go.
    for (auto it = frames_.begin(); it != frames_.end();) {
        const bool planned = std::any_of(plan.views.begin(), plan.views.end(),
                                         [&](const ViewPlan& v) { return v.kept && v.camera == it->first; });
        if (planned) {
            ++it;
        } else {
            it->second.release();
            pictured_.erase(it->first);
            it = frames_.erase(it);
        }
    }
    // Built when a view is first kept and let go with the last one: the
    // driver's compiled code for it goes too.
    if (frames_.empty() && copyProgram_) glDeleteProgram(copyProgram_), copyProgram_ = 0;
    bool asPlanned = true;
    for (const ViewPlan& v : plan.views) {
        if (!v.kept) continue;
        FrameTarget& f = frames_[v.camera];
        // Tested before ensure, which overwrites the old size. Say a pictured 200x100 view becomes
        // 300x150: its picture is struck off, and if this plan meant to reuse it, the result is
        // false so that the next plan sees it missing. A view due for redraw needs no new plan, as
        // draw fills it anyway.
        if (f.fbo && (f.w != v.w || f.h != v.h) && pictured_.erase(v.camera) > 0 && !v.redraw) asPlanned = false;
        if (f.ensure(v.w, v.h, GL_NEAREST)) continue;
        if (!failed_) log::warning("a side view's own frame is unavailable; drawing it every frame");
        failed_ = true;
        // One failure gives up all the frames, since failed_ is never reset and later plans are
        // told kept views are unavailable.
        for (auto& [cam, frame] : frames_) frame.release();
        frames_.clear();
        pictured_.clear();
        return false;
    }
    return asPlanned;
}

void KeptViews::draw(const FramePlan& plan, GlScene& scene, const Lighting& light, GLuint shadowMap, FrameCounters& counters) {
    glViewport(0, 0, plan.frameWidth, plan.frameHeight);
    for (const ViewPlan& v : plan.views) {
        if (!v.kept || !v.redraw) continue;
        scene.drawView(v, light, frames_.at(v.camera).fbo, true, shadowMap, plan.shadow.lightViewProj, counters);
        pictured_.insert(v.camera);
    }
}

void KeptViews::copyInto(const ViewPlan& v, GLuint target, GlScene& scene, FrameCounters& counters) {
    const FrameTarget& f = frames_.at(v.camera);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(v.x, v.y, f.w, f.h);
    // With the depth test off GL writes no depth either, so the copy leaves the target's depth as
    // it was.
    glDisable(GL_DEPTH_TEST);
    if (!copyProgram_) {
        copyProgram_ = compileProgram(shaders::kPostVs, shaders::kCopyFs);
        copyFrame_ = glGetUniformLocation(copyProgram_, "uFrame");
        copyOffset_ = glGetUniformLocation(copyProgram_, "uOffset");
    }
    glUseProgram(copyProgram_);
    glUniform1i(copyFrame_, 0);
    glUniform2i(copyOffset_, v.x, v.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, f.tex);
    glBindVertexArray(scene.fullScreenVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++counters.drawCalls;
    ++counters.triangles;
}

}  // namespace engine
