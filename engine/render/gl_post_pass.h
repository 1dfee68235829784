#pragma once
// The post pass: the 3D view's own frame into the window, smoothed by the
// antialiasing filter, copied as it is, or scaled up when the view is drawn
// smaller than the window. Runs only on frames with a 3D view.
#include <epoxy/gl.h>

#include "engine/render/frame_plan.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_scene.h"

namespace engine {

class PostPass {
public:
    PostPass();
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    /// The 3D view's frame at the plan's size; false (said once in the log)
    /// when it cannot be made, after which the plan draws into the window.
    bool prepare(const FramePlan& plan);
    /// Where the 3D passes draw.
    GLuint target() const { return frame_.fbo; }
    /// `still`: the main pass left the frame as it was. A smoothed picture is
    /// then smoothed once, kept in the frame in place of the raw one, and
    /// only copied into the window on the frames after.
    void run(const FramePlan& plan, bool smooth, bool still, FrameCounters& counters);
    bool failed() const { return failed_; }

private:
    GLuint use(GLuint& program, const char* fs);

    FrameTarget frame_;
    GLuint fxaa_ = 0, copy_ = 0, upscale_ = 0;
    GLuint vao_ = 0, vbo_ = 0;  // the rectangles of the window it writes
    bool failed_ = false;
    // The frame holds the smoothed picture, not the one the main pass drew.
    bool frameSmoothed_ = false;
};

}  // namespace engine
