/*
 * Eases the opacity of buildings and measures how much of a camera's view they cover. Enabled
 * occluders of all worlds share one static list, which liveIn() filters by world. A caller sets a
 * target with want(); update() moves alpha_ towards it and has apply() write the materials only
 * when the value changed. entry() and viewCover() rest on the same slab test.
 */
#include "engine/vehicle/view_occluder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {
// The slab test in the box's own frame: `inv` undoes the object's rotation,
// `at` is the object's position.
float slabEntry(const Quat& inv, const Vec3& at, const Vec3& centre, const Vec3& size, const Vec3& from, const Vec3& dir) {
    const Vec3 o = inv * (from - at) - centre;
    const Vec3 d = inv * dir;
    const Vec3 half = size * 0.5f;
    float enter = -1e30f, leave = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them: it misses if it starts outside
        // them, otherwise this axis sets no limit. Skipping it also avoids dividing by almost
        // zero.
        if (std::abs(d[i]) < 1e-8f) {
            if (std::abs(o[i]) > half[i]) return -1.f;
            continue;
        }
        float t0 = (-half[i] - o[i]) / d[i];
        float t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is in the box only while it is between all three pairs of faces, so the latest
        // entry and the earliest exit count.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1.f;
    }
    if (leave < 0.f) return -1.f;
    // Starting inside gives a negative entry; raising it to 0 keeps negative results for misses.
    return std::max(enter, 0.f);
}
// Every live occluder of every world (tests run several worlds).
std::vector<ViewOccluder*>& live() {
    static std::vector<ViewOccluder*> all;
    return all;
}

void forget(ViewOccluder* o) {
    auto& all = live();
    all.erase(std::remove(all.begin(), all.end(), o), all.end());
}
}  // namespace

ViewOccluder::~ViewOccluder() { forget(this); }

void ViewOccluder::onEnable() {
    // Removing first keeps one entry per occluder, however often it is enabled.
    forget(this);
    live().push_back(this);
}

void ViewOccluder::onDisable() { forget(this); }

std::vector<ViewOccluder*> ViewOccluder::liveIn(const World& world) {
    std::vector<ViewOccluder*> out;
    for (ViewOccluder* o : live())
        if (&o->world() == &world) out.push_back(o);
    return out;
}

float ViewOccluder::entry(const Vec3& from, const Vec3& dir) const {
    return slabEntry(glm::inverse(object().rotation()), object().position(), centre, size, from, dir);
}

void ViewOccluder::update() {
    const float dt = world().time().deltaTime;
    const float before = alpha_;
    // exp(-3) is about 0.05, so 95% of the fade is done after fadeTime: 0.4 s gives a rate of 7.5.
    // The floor keeps a zero fadeTime from dividing by zero.
    const float rate = 3.f / std::max(0.05f, fadeTime);
    alpha_ = wanted_ + (alpha_ - wanted_) * std::exp(-rate * dt);
    // The exponential only approaches its target; snapping ends the material writes and lets
    // alpha_ reach exactly 1.
    if (std::abs(alpha_ - wanted_) < 0.005f) alpha_ = wanted_;
    if (alpha_ != before) apply();
}

void ViewOccluder::apply() {
    if (faded_.empty()) {
        for (MeshRenderer* mr : object().getAllInChildren<MeshRenderer>(true)) {
            if (!mr->material) continue;
            // Keyed by the original material, so parts that shared one share its copy, and its own
            // alpha is recorded once.
            MaterialRef& copy = copies_[mr->material.get()];
            if (!copy) {
                copy = std::make_shared<Material>(*mr->material);
                faded_.emplace_back(copy, copy->color.a);
            }
            mr->material = copy;
        }
    }
    // Opaque again at full alpha: back among the opaque parts, and drawn as before.
    for (auto& [m, own] : faded_) m->color.a = alpha_ >= 0.999f ? own : own * alpha_;
}

float viewCover(const Camera& camera, float aspect, const ViewOccluder& occluder, float within) {
    constexpr int kColumns = 16, kRows = 9;
    const Object& eye = camera.object();
    const Vec3 from = eye.position();
    // A box wholly further off than `within` meets no sight line in reach
    // (a metre to spare for rounding): most buildings, most of the time.
    const Quat turn = occluder.object().rotation();
    const Vec3 at = occluder.object().position();
    // Half the diagonal is the radius of a sphere round the box, so no corner can be nearer than
    // this.
    if (glm::distance(from, at + turn * occluder.centre) - glm::length(occluder.size) * 0.5f > within + 1.f) return 0.f;
    const Quat inv = glm::inverse(turn);
    const Quat rot = eye.rotation();
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * aspect;
    int hits = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Rays pass through cell centres: column 0 gives 0.5 / 16 * 2 - 1 = -0.9375 of the
            // half width.
            const float x = ((c + 0.5f) / kColumns * 2.f - 1.f) * tanX;
            const float y = ((r + 0.5f) / kRows * 2.f - 1.f) * tanY;
            const Vec3 dir = glm::normalize(rot * Vec3{x, y, 1.f});
            const float t = slabEntry(inv, at, occluder.centre, occluder.size, from, dir);
            if (t >= 0.f && t < within) ++hits;
        }
    }
    return static_cast<float>(hits) / (kColumns * kRows);
}

}  // namespace engine
