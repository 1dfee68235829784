#include "engine/render/shadow_casters.h"

#include <cmath>

#include "engine/core/fingerprint.h"
#include "engine/render/culling.h"

namespace engine {

uint64_t casterLook(int mesh, const DrawItem& item) {
    // The mesh and the transform's bits.
    Fingerprint f;
    f.add(mesh);
    f.mix(&item.model[0][0], sizeof(float) * 16);
    return f.h | 1u;  // never 0, which marks "not in the still map"
}

Vec3 ShadowMemory::windowCentre(const Vec3& eye, const Vec3& ahead, float extent) {
    const Vec3 wanted = eye + ahead * (extent * 0.5f);
    const float dx = wanted.x - centre_.x, dz = wanted.z - centre_.z;
    const float step = extent * 0.25f;
    if (!hasCentre_ || dx * dx + dz * dz > step * step) {
        centre_ = {std::round(wanted.x / 2.f) * 2.f, 0.f, std::round(wanted.z / 2.f) * 2.f};
        hasCentre_ = true;
    }
    return centre_;
}

bool ShadowMemory::see(const MeshRenderer* caster, uint64_t look, uint64_t frame) {
    if (!caster) return false;
    auto [it, fresh] = entries_.try_emplace(caster);
    Entry& e = it->second;
    // A caster first seen counts as standing: if it was driving in, it is
    // seen moving on the next frame, before a still map is likely to take it.
    if (fresh) {
        e.look = look;
    } else if (e.look != look) {
        e.look = look;
        e.movedAt = frame;
    }
    e.seenAt = frame;
    return e.stillGeneration == generation_ && e.stillLook != look;
}

bool ShadowMemory::settled(const MeshRenderer* caster, uint64_t frame) const {
    auto it = entries_.find(caster);
    if (it == entries_.end()) return false;
    const uint64_t moved = it->second.movedAt;
    return moved == kNever || frame >= moved + kSettleFrames;
}

bool ShadowMemory::inStill(const MeshRenderer* caster, uint64_t look) const {
    auto it = entries_.find(caster);
    return it != entries_.end() && it->second.stillGeneration == generation_ && it->second.stillLook == look;
}

void ShadowMemory::join(const MeshRenderer* caster) {
    if (!caster) return;
    Entry& e = entries_[caster];
    e.stillGeneration = generation_;
    e.stillLook = e.look;
    ++stillCount_;
}

void ShadowMemory::prune(uint64_t frame) {
    if (frame % 600 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seenAt + 600 < frame) it = entries_.erase(it);
        else ++it;
    }
}

}  // namespace engine
