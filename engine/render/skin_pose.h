#pragma once
// Bends a skinned mesh by its joints: after the clips have set the joints
// for the frame, each joint's matrix from the rest pose into the mesh's own
// space goes to the mesh's renderers, which the renderer hands the shader.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class MeshRenderer;
class Object;

class SkinPose : public Behaviour {
public:
    /// The joints' objects, in the skin's order, and each one's inverse bind
    /// matrix (from the mesh's space into the joint's at rest).
    std::vector<Ref<Object>> joints;
    std::vector<Mat4> inverseBind;
    /// The skinned mesh's renderers (on this object or its children).
    std::vector<Ref<MeshRenderer>> targets;

    /// Puts the joints' present pose into the targets.
    void apply();

protected:
    void start() override { apply(); }
    void lateUpdate() override { apply(); }
};

}  // namespace engine
