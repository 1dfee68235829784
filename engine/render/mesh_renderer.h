#pragma once
// Draws one primitive mesh with a material, in the object's transform.
// Models are objects with several such parts as children.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

enum class Primitive { Box, Cylinder, Plane, Wedge, Sphere };

class MeshRenderer : public Component {
public:
    Primitive mesh = Primitive::Box;
    /// Size of the primitive before the object's scale (metres).
    Vec3 size{1.f};
    MaterialRef material;
};

}  // namespace engine
