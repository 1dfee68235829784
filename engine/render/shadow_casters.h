#pragma once
// What the shadow remembers between frames, so its map is not drawn anew
// every frame. The light's window stays where it is until the camera has
// gone a good way past it; the casters that have not moved for a while
// (buildings, trees, parked cars) go into a still map drawn only when the
// window moves or one of them does; the rest (the bus, traffic, people)
// are drawn each frame over a copy of it. No GL: the frame plan reads and
// updates it, the shadow pass carries out what the plan says.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

class MeshRenderer;
struct DrawItem;

/// Where a caster is and what it looks like, as one number.
uint64_t casterLook(int mesh, const DrawItem& item);

class ShadowMemory {
public:
    /// Frames a caster must stand still before it may join the still map.
    static constexpr uint64_t kSettleFrames = 120;
    /// The window's centre for the camera at `eye` looking along `ahead`
    /// (flat): kept until the point `extent / 2` ahead of the camera is
    /// `extent / 4` away from it, then moved onto that point (on a 2 m grid).
    Vec3 windowCentre(const Vec3& eye, const Vec3& ahead, float extent);

    /// Notes what a caster in the window looks like on `frame`. True when
    /// it belongs to the still map as last planned and no longer looks so.
    bool see(const MeshRenderer* caster, uint64_t look, uint64_t frame);
    /// Still long enough to join the still map.
    bool settled(const MeshRenderer* caster, uint64_t frame) const;
    /// In the still map as last planned, looking as it did then.
    bool inStill(const MeshRenderer* caster, uint64_t look) const;
    size_t stillCount() const { return stillCount_; }

    /// A new still map for the light's window `window` (a fingerprint): its
    /// members are the casters passed to `join` until the next call.
    void beginStill(uint64_t window) { ++generation_, stillCount_ = 0, stillWindow_ = window; }
    uint64_t stillWindow() const { return stillWindow_; }
    void join(const MeshRenderer* caster);
    /// Forgets casters not seen for a while (their renderers may be gone).
    void prune(uint64_t frame);

private:
    static constexpr uint64_t kNever = ~0ull;
    struct Entry {
        uint64_t look = 0, movedAt = kNever, seenAt = 0;
        uint64_t stillGeneration = 0, stillLook = 0;
    };
    std::unordered_map<const MeshRenderer*, Entry> entries_;
    Vec3 centre_{0.f};
    bool hasCentre_ = false;
    uint64_t generation_ = 0;
    size_t stillCount_ = 0;
    uint64_t stillWindow_ = 0;
};

}  // namespace engine
