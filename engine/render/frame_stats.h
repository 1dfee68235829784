#pragma once
// Frame statistics for `--stats`: frame times (start of one frame to the
// start of the next) and the renderer's per-frame draw and triangle counts.
// The first frames of every scene are left out: they build the scene and
// fill the caches, and would only hide the steady cost.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    /// Frames left out at the start of each scene.
    int warmupFrames = 60;

    /// One frame: its time in milliseconds, the scene it ran in and what it drew.
    void add(double frameMs, const std::string& scene, int64_t draws, int64_t triangles);
    /// Frames counted so far.
    int64_t frames() const { return static_cast<int64_t>(times_.size()); }
    /// Percentile (0-100) of the counted frame times by nearest rank; 0 with none.
    double percentile(double p) const;
    /// "frames=N p50_ms=X p95_ms=Y p99_ms=Z draws=D triangles=T".
    std::string line() const;

private:
    std::vector<double> times_;
    std::string scene_;
    int sinceSceneStart_ = 0;
    int64_t draws_ = 0, triangles_ = 0;
};

}  // namespace engine
