/*
 * Turns the joints' present world matrices into skinning matrices in the mesh's own space and
 * writes them to each live target renderer.
 */
#include "engine/render/skin_pose.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void SkinPose::apply() {
    const Mat4 toMesh = glm::inverse(object().worldMatrix());
    const size_t n = std::min(joints.size(), inverseBind.size());
    for (const Ref<MeshRenderer>& target : targets) {
        MeshRenderer* r = target.get();
        if (!r) continue;
        r->joints.resize(n);
        for (size_t j = 0; j < n; ++j) {
            const Object* joint = joints[j].get();
            // A joint that is gone gets the identity, leaving its share at rest.
            r->joints[j] = joint ? toMesh * joint->worldMatrix() * inverseBind[j] : Mat4(1.f);
        }
    }
}

}  // namespace engine
