#pragma once
// A building the chase camera may see through: when it stands between the
// camera and the vehicle, or fills much of the near view (a hall beside the
// bay on the last approach), its parts fade to `fadedAlpha`, and come back
// once the view is clear. The fade eases; it never pops.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

class Camera;

class ViewOccluder : public Behaviour {
public:
    /// The box it fills, in its own object's frame (centre and full size, metres).
    Vec3 centre{0.f};
    Vec3 size{1.f};
    /// How see-through it gets (1 opaque).
    float fadedAlpha = 0.3f;
    /// Seconds for most of a fade (about 95% of the way).
    float fadeTime = 0.4f;

    /// Asks for this opacity from now on (the camera asks every frame).
    void want(float alpha) { wanted_ = alpha; }
    float alpha() const { return alpha_; }
    float wanted() const { return wanted_; }

    /// Where a ray from `from` along unit `dir` enters the box (0 when it
    /// starts inside), or a negative number when it misses.
    float entry(const Vec3& from, const Vec3& dir) const;

    /// The occluders taking part in `world` now (enabled, on active objects),
    /// kept as they come and go, so the camera needs no search of the scene.
    static std::vector<ViewOccluder*> liveIn(const World& world);

    ViewOccluder() = default;
    ViewOccluder(const ViewOccluder&) = delete;
    ViewOccluder& operator=(const ViewOccluder&) = delete;
    ~ViewOccluder() override;

protected:
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    void apply();
    float alpha_ = 1.f;
    float wanted_ = 1.f;
    // Each part's own copy of its material, so fading this building leaves
    // every other one that shares the material alone.
    std::map<const Material*, MaterialRef> copies_;
    std::vector<std::pair<MaterialRef, float>> faded_;  // copy, its own alpha
};

/// The share of `camera`'s view (a grid of sight lines over a view of this
/// aspect) that meets the occluder's box closer than `within` metres.
float viewCover(const Camera& camera, float aspect, const ViewOccluder& occluder, float within);

}  // namespace engine
