/*
 * Slabs enter their world's index when first enabled; a ground point is measured in each slab's
 * own turned axes, and the highest slab containing it wins.
 */
#include "engine/vehicle/raised_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

float RaisedSurface::depthAt(const Vec2& point) const {
    const Vec3 c = object().position();
    const float r = glm::radians(yawOf(object().rotation()));
    const Vec2 along{std::sin(r), std::cos(r)};
    const Vec2 right{along.y, -along.x};
    const Vec2 d = point - Vec2{c.x, c.z};
    const float x = std::abs(glm::dot(d, right));
    const float z = std::abs(glm::dot(d, along));
    // The nearer edge decides: in a 4 by 10 slab, a point 1 across and 2 along from the centre
    // gives min(1, 3) = 1.
    return std::min(size.x * 0.5f - x, size.y * 0.5f - z);
}

void RaisedSurface::onEnable() {
    // Enabling again must not list the slab twice.
    if (indexed_) return;
    indexed_ = true;
    SlabIndex::of(world()).slabs_.emplace_back(*this);
}

SlabIndex& SlabIndex::of(World& world) { return world.system<SlabIndex>(); }

const std::vector<Ref<RaisedSurface>>& SlabIndex::all() {
    std::erase_if(slabs_, [](const Ref<RaisedSurface>& s) { return !s; });
    return slabs_;
}

SurfaceUnder surfaceUnder(const std::vector<const RaisedSurface*>& surfaces, const Vec2& point) {
    SurfaceUnder best;
    for (const RaisedSurface* s : surfaces) {
        const float depth = s->depthAt(point);
        // A point exactly on the edge counts as inside; between equal heights the deeper one wins.
        if (depth < 0.f || s->height < best.height) continue;
        if (s->height > best.height || depth > best.depth) best = {s->height, depth};
    }
    return best;
}

}  // namespace engine
