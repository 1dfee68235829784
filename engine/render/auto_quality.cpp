/*
 * Turns a stream of frame times into a step on a ladder of cheaper settings. Each full window
 * gives one median: a slow one moves down at once, while fast ones must add up to upSeconds_
 * before a move up. The look is derived afresh from request_ and step_, so no lowered setting is
 * stored.
 */
#include "engine/render/auto_quality.h"

#include <algorithm>

namespace engine {

AutoQuality::AutoQuality(const Tuning& tuning) : tuning_(tuning), upSeconds_(tuning.upSeconds) {}

void AutoQuality::setRequest(const GraphicsQuality& request) {
    if (request == request_) return;
    request_ = request;
    step_ = 0;
    upSeconds_ = tuning_.upSeconds;
    // Far in the past, so the first slow window is not taken for a failed step up.
    sinceUp_ = 1e9f;
    calm_ = 0.f;
    settle_ = tuning_.settleSeconds;
    clearWindow();
}

GraphicsQuality AutoQuality::lowered(const GraphicsQuality& request, int step) {
    GraphicsQuality q = request;
    if (step >= 1) q.mirrorRefresh = std::max(q.mirrorRefresh, 2);
    if (step >= 2) q.fxaa = false;
    if (step >= 3) q.shadowMapSize = std::max(256, request.shadowMapSize / 2);
    if (step >= 4) q.shadows = false;
    if (step >= 5) q.renderScale = std::min(q.renderScale, kRenderScales[1]);
    if (step >= 6) q.renderScale = std::min(q.renderScale, kRenderScales[2]);
    if (step >= 7) q.renderScale = std::min(q.renderScale, kRenderScales[3]);
    return q;
}

const char* AutoQuality::levelName(int step) { return step == 0 ? "HIGH" : step < 5 ? "MEDIUM" : "LOW"; }

void AutoQuality::clearWindow() {
    window_.clear();
    windowSeconds_ = 0.f;
}

// Down or up to the next step that changes what is drawn; none, none.
void AutoQuality::move(int direction) {
    const GraphicsQuality now = quality();
    // Steps that look like the current one are passed over; if none differs, step_ and the timers
    // stay as they are.
    for (int s = step_ + direction; s >= 0 && s <= kSteps; s += direction) {
        if (lowered(request_, s) == now) continue;
        // Going up, land on the first step of the ladder that looks like s.
        while (direction < 0 && s > 0 && lowered(request_, s - 1) == lowered(request_, s)) --s;
        step_ = s;
        settle_ = tuning_.settleSeconds;
        calm_ = 0.f;
        return;
    }
}

bool AutoQuality::addFrame(float seconds) {
    // Written as a negation so that NaN is rejected along with negative times.
    if (!(seconds >= 0.f) || seconds > tuning_.stallSeconds) return false;
    sinceUp_ += seconds;
    if (settle_ > 0.f) {
        settle_ -= seconds;
        return false;
    }
    window_.push_back(seconds * 1000.f);
    windowSeconds_ += seconds;
    if (windowSeconds_ < tuning_.windowSeconds || int(window_.size()) < tuning_.windowFrames) return false;

    auto mid = window_.begin() + window_.size() / 2;
    // Only the middle element needs its sorted place; one 200 ms hitch among 16 ms frames leaves
    // the median at 16.
    std::nth_element(window_.begin(), mid, window_.end());
    const float median = *mid;
    const float span = windowSeconds_;
    clearWindow();

    const int before = step_;
    // Each slow window soon after a step up doubles the wait: by default 3, 6, 12, 24, 48, then 60
    // seconds.
    if (median > tuning_.slowMs) {
        // A step up that did not hold: wait longer before the next try.
        if (sinceUp_ < tuning_.failedUpSeconds) upSeconds_ = std::min(upSeconds_ * 2.f, tuning_.maxUpSeconds);
        move(+1);
        calm_ = 0.f;
    } else if (median < tuning_.fastMs && step_ > 0) {
        calm_ += span;
        // With the default 0.5 s windows, six in a row reach the first 3 s.
        if (calm_ >= upSeconds_) {
            move(-1);
            if (step_ != before) sinceUp_ = 0.f;
        }
    } else {
        calm_ = 0.f;
    }
    return step_ != before;
}

GraphicsStatus& graphicsStatus() {
    static GraphicsStatus status;
    return status;
}

}  // namespace engine
