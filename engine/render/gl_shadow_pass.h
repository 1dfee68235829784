#pragma once
// The shadow pass: one depth-only view from the light into a map that the
// model shader's shadowed variants read. Drawn only on frames whose plan
// says the light's box or a caster moved.
#include <epoxy/gl.h>

#include "engine/render/frame_plan.h"
#include "engine/render/gl_scene.h"

namespace engine {

class ShadowPass {
public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    /// A map of `size` texels a side; false (said once in the log) when the
    /// driver cannot make one, after which the plan draws without shadows.
    bool prepare(int size);
    void draw(const ShadowPlan& plan, GlScene& scene, FrameCounters& counters);
    /// The map, or 0 when there is none.
    GLuint map() const { return tex_; }
    bool failed() const { return failed_; }
    /// The last map drawn is stale (the next plan draws it again).
    void forget() { lastKey_ = 0; }
    uint64_t lastKey() const { return lastKey_; }

private:
    void release();

    GLuint fbo_ = 0, tex_ = 0, program_ = 0;
    GLint viewProj_ = -1;
    int size_ = 0;
    uint64_t lastKey_ = 0;
    bool failed_ = false;
};

}  // namespace engine
