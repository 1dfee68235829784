#pragma once
// Unit primitives as triangle lists (position, normal), centred on the
// object's origin: box 1x1x1, cylinder of diameter 1 and height 1 along y,
// plane 1x1 in x-z facing up, wedge rising towards +z, sphere of diameter 1.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

/// Flat meshes repeat vertices per face; smooth ones share averaged normals
/// where the surface is curved.
std::vector<MeshVertex> buildPrimitive(Primitive p, bool smooth);

}  // namespace engine
