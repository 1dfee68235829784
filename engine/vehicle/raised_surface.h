#pragma once
// A raised slab behind a kerb: a pavement, a traffic island. It is no
// collider and no wall: vehicles feel it through their wheels (see
// VehicleController), a bump and a push to climb the kerb, a heavier roll on
// top. The slab is a box of `size` (local x, local z) centred on its object,
// turned with the object's yaw.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

class World;

class RaisedSurface : public Component {
public:
    Vec2 size{1.f, 1.f};
    /// Kerb height, metres.
    float height = 0.15f;

    /// How far a ground point (world x, z) lies inside the slab, metres to the
    /// nearest edge; negative outside.
    float depthAt(const Vec2& point) const;

protected:
    void onEnable() override;

private:
    bool indexed_ = false;  // in its world's SlabIndex
};

/// Every slab of a world that has taken part in it and is not destroyed
/// (switched off ones too, as a walk through the scene would find them), so
/// the vehicles need not walk the whole scene to find them.
class SlabIndex : public System {
public:
    static SlabIndex& of(World& world);
    /// The slabs, destroyed ones dropped.
    const std::vector<Ref<RaisedSurface>>& all();

private:
    friend class RaisedSurface;
    std::vector<Ref<RaisedSurface>> slabs_;
};

/// What a wheel finds under it: the highest slab and how deep onto it it is.
struct SurfaceUnder {
    float height = 0.f;
    float depth = -1.f;
};
SurfaceUnder surfaceUnder(const std::vector<const RaisedSurface*>& surfaces, const Vec2& point);

}  // namespace engine
