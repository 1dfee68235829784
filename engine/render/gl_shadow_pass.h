#pragma once
// The shadow pass: depth-only views from the light into the maps that the
// model shader's shadowed variants read. The casters that stand still go
// into a still map, drawn only when the plan says its window or one of them
// moved; the moving ones are drawn each frame over a copy of it (a depth
// blit, far cheaper on a software rasteriser than drawing every building
// again). The copy is whole only when the still map changed: otherwise
// only the squares the moving casters wrote last time are put back.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/gl_scene.h"

namespace engine {

class ShadowPass {
public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    /// Maps of `size` texels a side; false (said once in the log) when the
    /// driver cannot make them, after which the plan draws without shadows.
    bool prepare(int size);
    void draw(const ShadowPlan& plan, GlScene& scene, FrameCounters& counters);
    /// The map the views read, or 0 when there is none.
    GLuint map() const { return current_; }
    bool failed() const { return failed_; }
    /// The maps last drawn are stale (the next plan draws them again).
    void forget() { lastKey_ = lastStillKey_ = movingBase_ = 0; }
    uint64_t lastKey() const { return lastKey_; }
    uint64_t lastStillKey() const { return lastStillKey_; }

private:
    struct Map {
        GLuint fbo = 0, tex = 0;
    };
    bool make(Map& m);
    void release();
    void drawCasters(const Map& into, const std::vector<DrawRun>& runs, bool clear, const Mat4& lightVp, GlScene& scene,
                     FrameCounters& counters);

    Map still_, moving_;
    GLuint program_ = 0, current_ = 0;
    GLint viewProj_ = -1;
    int size_ = 0;
    uint64_t lastKey_ = 0, lastStillKey_ = 0;
    // The moving map is the still map of this key except in `written_`, the
    // squares its last casters may have drawn in (0: not a copy of it).
    uint64_t movingBase_ = 0;
    std::vector<PixelRect> written_;
    bool failed_ = false;
};

}  // namespace engine
