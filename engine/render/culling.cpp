#include "engine/render/culling.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

Frustum Frustum::fromViewProjection(const Mat4& m) {
    // Rows of the matrix (glm is column major).
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    Frustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : f.planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
    return f;
}

bool Frustum::intersects(const Vec3& c, float radius) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

void MeshRenderer::onEnable() { RendererList::changed(world(), true); }
void MeshRenderer::onDisable() { RendererList::changed(world(), false); }
void MeshRenderer::onDestroyComponent() { RendererList::changed(world(), false); }

std::vector<DrawItem> gatherDrawItems(World& world) {
    const std::vector<MeshRenderer*>& renderers = RendererList::of(world);
    std::vector<DrawItem> items;
    items.reserve(renderers.size());
    for (MeshRenderer* mr : renderers) {
        // A renderer turned on under an object that is off says nothing either.
        if (!mr->enabled() || !mr->object().activeInHierarchy()) continue;
        DrawItem it;
        it.renderer = mr;
        it.model = mr->object().worldMatrix() * glm::scale(Mat4(1.f), mr->size);
        // The mesh's box (the unit box for a primitive), transformed.
        Vec3 lo{-0.5f}, hi{0.5f};
        if (mr->geometry) lo = mr->geometry->boundsMin, hi = mr->geometry->boundsMax;
        const Vec3 c = 0.5f * (lo + hi), e = 0.5f * (hi - lo);
        it.centre = Vec3(it.model * Vec4(c, 1.f));
        const Vec3 half = glm::abs(Vec3(it.model[0])) * e.x + glm::abs(Vec3(it.model[1])) * e.y + glm::abs(Vec3(it.model[2])) * e.z;
        it.radius = glm::length(half);
        it.half = half;
        items.push_back(it);
    }
    return items;
}

static float cappedFar(const Camera& camera, float fogEnd) {
    return fogEnd > camera.nearClip ? std::min(camera.farClip, fogEnd) : camera.farClip;
}

Mat4 cappedProjection(const Camera& camera, float aspect, float fogEnd) {
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip, cappedFar(camera, fogEnd));
}

CullView cullViewOf(const Camera& camera, float aspect, float fogEnd, int heightPixels) {
    CullView v;
    const Object& o = camera.object();
    v.right = o.right(), v.up = o.up(), v.ahead = o.forward();
    if (heightPixels > 0 && camera.smallestPixels > 0.f) {
        v.pixelsPerMetre = static_cast<float>(heightPixels) / (2.f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
        v.smallestPixels = camera.smallestPixels;
    }
    v.frustum = Frustum::fromViewProjection(cappedProjection(camera, aspect, fogEnd) * camera.view());
    v.eye = camera.object().position();
    v.mask = camera.cullingMask;
    v.detailDistance = camera.detailDistance;
    v.farDistance = cappedFar(camera, fogEnd);
    v.coarseBeyond = camera.coarseBeyond;
    return v;
}

// Its box's width on the picture, across and up, at its nearest depth:
// too thin either way (a slab seen edge on) and it covers no pixel's middle.
static bool wideEnough(const DrawItem& item, const CullView& view) {
    const Vec3 h = item.half;
    auto across = [&h](const Vec3& axis) { return std::abs(axis.x) * h.x + std::abs(axis.y) * h.y + std::abs(axis.z) * h.z; };
    const float depth = glm::dot(item.centre - view.eye, view.ahead) - across(view.ahead);
    if (depth <= 0.f) return true;  // reaches the eye's plane: big enough
    const float metres = 2.f * std::min(across(view.right), across(view.up));
    return metres * view.pixelsPerMetre / depth >= view.smallestPixels;
}

bool isVisible(const DrawItem& item, const CullView& view) {
    const uint32_t layer = item.renderer ? item.renderer->layer : render_layers::Default;
    if (!(layer & view.mask)) return false;
    const float d2 = glm::dot(item.centre - view.eye, item.centre - view.eye);
    if (layer & render_layers::Detail) {
        const float d = view.detailDistance + item.radius;
        if (d2 > d * d) return false;
    }
    // A flat face turned away is hidden by what it lies on. Its facing is
    // its x by its y axis: a flat part may have no depth to scale.
    if (item.renderer && item.renderer->frontOnly &&
        glm::dot(view.eye - item.centre, glm::cross(Vec3(item.model[0]), Vec3(item.model[1]))) <= 0.f)
        return false;
    // Small parts of made models drop out at their own distance.
    if (item.renderer && item.renderer->drawDistance > 0.f) {
        const float d = item.renderer->drawDistance + item.radius;
        if (d2 > d * d) return false;
    }
    if (view.smallestPixels > 0.f && !wideEnough(item, view)) return false;
    return view.frustum.intersects(item.centre, item.radius);
}

const MeshRef& meshFor(const DrawItem& item, const CullView& view) {
    static const MeshRef kNone;
    if (!item.renderer) return kNone;
    const MeshRenderer& r = *item.renderer;
    if (!r.coarse || !r.geometry) return r.geometry;
    const float beyond = std::min(r.coarseBeyond, view.coarseBeyond) + item.radius;
    const Vec3 d = item.centre - view.eye;
    return glm::dot(d, d) > beyond * beyond ? r.coarse : r.geometry;
}

}  // namespace engine
