#pragma once
// Automatic graphics quality: watches how long frames take and lowers the
// look one step at a time until the game holds its frame rate, then raises
// it again when there is room. Pure logic; the window feeds it frame times
// and hands the renderer what it gives.
//
// The steps, cheapest loss of look first: mirrors at half rate, smoothing
// off, shadows at half resolution, shadows off, then the 3D view drawn at
// 85%, 70% and 50% of the window's size. A step that would change nothing
// (the request already has it) is passed over.
//
// So that it never flickers between two steps, frames are judged by the
// median of a window of time; going down and going up have their own
// thresholds with a wide gap between them; after any step nothing moves
// until the new look has been measured; and a step up that had to be taken
// back makes the next try wait twice as long.
#include <string>
#include <vector>

#include "engine/render/graphics_quality.h"

namespace engine {

class AutoQuality {
public:
    struct Tuning {
        /// Frames are judged in windows of this much time (and a few frames).
        float windowSeconds = 0.5f;
        int windowFrames = 5;
        /// A window whose median frame is slower than this steps down...
        float slowMs = 30.f;
        /// ...and windows faster than this, for `upSeconds` in a row, step up.
        float fastMs = 20.f;
        float upSeconds = 3.f;
        /// Frames right after a step are not measured: new targets and
        /// programs are made then.
        float settleSeconds = 0.25f;
        /// A step up taken back within this time doubles `upSeconds` for the
        /// next try, up to `maxUpSeconds`.
        float failedUpSeconds = 5.f;
        float maxUpSeconds = 60.f;
        /// Frames longer than this (a scene loading, the window dragged) say
        /// nothing about the look and are left out.
        float stallSeconds = 0.5f;
    };

    /// Steps from 0 (the request as it is) to kSteps.
    static constexpr int kSteps = 7;

    AutoQuality() : AutoQuality(Tuning{}) {}
    explicit AutoQuality(const Tuning& tuning);

    /// The quality asked for: the top of the ladder. A new request starts
    /// again from the top.
    void setRequest(const GraphicsQuality& request);
    const GraphicsQuality& request() const { return request_; }

    /// One frame's time in seconds. True when the step changed.
    bool addFrame(float seconds);

    /// 0 is the request as it is; higher is cheaper.
    int step() const { return step_; }
    /// The request lowered by the current step.
    GraphicsQuality quality() const { return lowered(request_, step_); }
    /// The request lowered by `step` steps of the ladder.
    static GraphicsQuality lowered(const GraphicsQuality& request, int step);
    /// "HIGH" at the top of the ladder, "MEDIUM" while only the extras are
    /// lowered, "LOW" once the 3D view is drawn smaller.
    static const char* levelName(int step);

private:
    void move(int direction);
    void clearWindow();

    Tuning tuning_;
    GraphicsQuality request_;
    int step_ = 0;
    std::vector<float> window_;  // frame times of the window being filled, ms
    float windowSeconds_ = 0.f;
    float settle_ = 0.f;          // seconds still to skip after a step
    float calm_ = 0.f;            // seconds of fast windows in a row
    float sinceUp_ = 1e9f;        // seconds since the last step up
    float upSeconds_ = 0.f;       // calm needed for the next step up
};

/// What the renderer is asked for and what it draws, for the options to show.
struct GraphicsStatus {
    GraphicsQuality requested;
    /// The request lowered by the automatic quality, and by what the machine
    /// could not give (a pass whose target could not be made).
    GraphicsQuality actual;
    bool automatic = false;
    int autoStep = 0;
    /// False until a window publishes (headless runs draw nothing).
    bool drawn = false;
};

/// This run's status, published by the window every frame.
GraphicsStatus& graphicsStatus();

}  // namespace engine
