/*
 * Gathers per-frame times and draw counts across scenes into one run-wide tally, from which the
 * summary line takes percentiles and averages.
 */
#include "engine/render/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::add(double frameMs, const std::string& scene, int64_t draws, int64_t triangles) {
    // Only the last scene is remembered, so coming back to an earlier one warms up again.
    if (scene != scene_) {
        scene_ = scene;
        sinceSceneStart_ = 0;
    }
    if (sinceSceneStart_++ < warmupFrames) return;
    times_.push_back(frameMs);
    draws_ += draws;
    triangles_ += triangles;
}

double FrameStats::percentile(double p) const {
    if (times_.empty()) return 0.0;
    // The rank-th smallest time: only it needs to be in its place, not the
    // whole run's times sorted.
    std::vector<double> times = times_;
    const auto n = static_cast<double>(times.size());
    // With 50 times, p95 gives ceil(47.5) = 48, so index 47; the clamp keeps p = 0 at rank 1.
    const auto rank = static_cast<size_t>(std::clamp(std::ceil(p / 100.0 * n), 1.0, n));
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(rank - 1), times.end());
    return times[rank - 1];
}

std::string FrameStats::line() const {
    const int64_t n = frames();
    // Rounds to nearest: 7 draws over 2 frames give (7 + 1) / 2 = 4. No frames gives 0 instead of
    // dividing by zero.
    const auto avg = [n](int64_t total) { return n ? (total + n / 2) / n : 0; };
    char buf[160];
    std::snprintf(buf, sizeof buf, "frames=%lld p50_ms=%.2f p95_ms=%.2f p99_ms=%.2f draws=%lld triangles=%lld",
                  static_cast<long long>(n), percentile(50), percentile(95), percentile(99),
                  static_cast<long long>(avg(draws_)), static_cast<long long>(avg(triangles_)));
    return buf;
}

}  // namespace engine
