/*
 * Keeps each world's list of enabled cameras and does the maths from world space to the screen.
 * Enabling or disabling a camera edits the live list at once but only marks the hierarchy-ordered
 * one stale, to be rebuilt when next asked for.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void Camera::onEnable() {
    CameraIndex& index = world().system<CameraIndex>();
    index.live.push_back(this);
    index.stale_ = true;
}

void Camera::onDisable() {
    if (auto* index = world().findSystem<CameraIndex>()) {
        std::erase(index->live, this);
        index->stale_ = true;
    }
}

const std::vector<Camera*>& CameraIndex::inHierarchyOrder(const World& world) {
    if (stale_) {
        ordered_.clear();
        for (Camera* c : world.findComponents<Camera>())
            if (c->isActiveAndEnabled()) ordered_.push_back(c);
        stale_ = false;
    }
    return ordered_;
}

Camera* Camera::liveMain(World& world) {
    // The live list is in enabling order, so the earliest enabled of several main cameras wins.
    for (Camera* c : world.system<CameraIndex>().live)
        if (c->isMain) return c;
    return nullptr;
}

// View space here is x right, y up, z forward (left-handed, as the world).
Mat4 Camera::view() const {
    const Quat q = object().rotation();
    const Vec3 p = object().position();
    const glm::mat3 r = glm::mat3_cast(glm::inverse(q));
    Mat4 v(1.f);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) v[c][row] = r[c][row];
    // Brings the eye to the origin: an unrotated camera at (0, 2, -10) sees the world's origin at
    // (0, -2, 10).
    const Vec3 t = -(r * p);
    v[3] = Vec4(t, 1.f);
    return v;
}

Mat4 Camera::projection(float aspect) const {
    // Left-handed perspective: +z in front of the camera.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::worldToScreen(const Vec3& world, float screenWidth, float screenHeight) const {
    const float vw = viewport.w * screenWidth, vh = viewport.h * screenHeight;
    const Vec4 viewPos = view() * Vec4(world, 1.f);
    const Vec4 clip = projection(vh > 0 ? vw / vh : 1.f) * viewPos;
    const float depth = viewPos.z;
    // clip.w equals the depth here, so a point in the camera's own plane would divide by zero; it
    // gets the viewport's middle.
    if (std::abs(clip.w) < 1e-6f) return {viewport.x * screenWidth + vw / 2, viewport.y * screenHeight + vh / 2, depth};
    const float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
    // A centred point in the right-half viewport of a 1000 pixel wide screen lands at 500 + 0.5 *
    // 500 = 750.
    return {viewport.x * screenWidth + (ndcX * 0.5f + 0.5f) * vw, viewport.y * screenHeight + (ndcY * 0.5f + 0.5f) * vh,
            depth};
}

}  // namespace engine
