#pragma once
// Unit primitives as triangle lists (position, normal), centred on the
// object's origin: box 1x1x1, cylinder of diameter 1 and height 1 along y,
// plane 1x1 in x-z facing up, wedge rising towards +z, sphere of diameter 1.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

/// Flat meshes repeat vertices per face; smooth ones share averaged normals
/// where the surface is curved.
std::vector<MeshVertex> buildPrimitive(Primitive p, bool smooth);

/// True when the triangles (corners joined by position) close around solids
/// that they all face out of: every edge is shared by exactly two triangles
/// running it in opposite directions (counter-clockwise seen from outside)
/// and each connected piece encloses a positive volume. From outside such a
/// mesh, a triangle seen from its back is always behind one of its fronts,
/// so back faces need not be drawn.
bool closedOutward(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);

/// A simpler copy of a rigid mesh for views too small or too far to tell
/// them apart: edges collapsed while the shape moves by at most `error` of
/// the mesh's size (seams between colours and open borders kept), down to
/// about a quarter of the triangles, the vertices it still uses with their
/// colours, the same bounds. Not shared or numbered yet (see shareMesh).
/// Null when that would not save at least a third of the triangles, for
/// skinned and small meshes, and in builds without the simplifier.
std::shared_ptr<Mesh> simplifiedCopy(const Mesh& mesh, float error = 0.02f);

}  // namespace engine
