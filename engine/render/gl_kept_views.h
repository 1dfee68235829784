#pragma once
// The kept-views pass: views redrawn every Nth frame only (mirrors, the mini
// map) draw into pictures of their own, and every frame those pictures are
// copied into their places in the 3D view. Drawn before the main view, so
// the rasteriser has them done by the time they are copied in.
#include <epoxy/gl.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/render/frame_plan.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_scene.h"

namespace engine {

class KeptViews {
public:
    KeptViews();
    ~KeptViews();
    KeptViews(const KeptViews&) = delete;
    KeptViews& operator=(const KeptViews&) = delete;

    /// Frames for the plan's kept views, and lets go of those of views gone
    /// from it. False when the plan must be made again: a resized view lost
    /// its picture, or a frame could not be made (said once in the log;
    /// from then on every view is drawn each frame).
    bool prepare(const FramePlan& plan);
    void draw(const FramePlan& plan, GlScene& scene, const Lighting& light, GLuint shadowMap, FrameCounters& counters);
    /// A kept view's last picture into its place in `target`.
    void copyInto(const ViewPlan& view, GLuint target, GlScene& scene, FrameCounters& counters);
    /// Views that have a picture to show.
    const std::unordered_set<const Camera*>& pictured() const { return pictured_; }
    bool failed() const { return failed_; }

private:
    std::unordered_map<const Camera*, FrameTarget> frames_;
    std::unordered_set<const Camera*> pictured_;
    GLuint copyProgram_ = 0;
    GLint copyFrame_ = -1, copyOffset_ = -1;
    bool failed_ = false;
};

}  // namespace engine
