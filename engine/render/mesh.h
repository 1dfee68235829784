#pragma once
// A made model's triangle mesh as the renderer takes it: indexed vertices
// with normals, the ambient occlusion baked into the model, and for a
// skinned mesh the joints and weights of each vertex.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    /// Per vertex: rgb a tint (sRGB) on the material's colour, where one mesh
    /// carries the parts of several colours; a the baked ambient occlusion,
    /// 1 open to the sky, 0 fully hidden. Empty when the model has neither.
    std::vector<Vec4> colors;
    /// Per vertex, up to four joints of the skin and their weights; empty
    /// for a rigid mesh.
    std::vector<std::array<uint16_t, 4>> joints;
    std::vector<Vec4> weights;
    Vec3 boundsMin{0.f}, boundsMax{0.f};
    /// Closed and facing out (see closedOutward in meshes.h): its back faces
    /// are left out where it is drawn opaque. Found out by `shareMesh`.
    bool closed = false;
    /// Its number for the run (the renderer keys its buffers by it); the
    /// model reader gives each mesh it makes a new one.
    uint32_t id = 0;
    /// Its simpler copy (see simplifiedCopy in meshes.h), or null: what the
    /// mirrors and the mini map draw where they ask for coarse meshes.
    std::shared_ptr<const Mesh> coarse;

    size_t triangles() const { return indices.size() / 3; }
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
