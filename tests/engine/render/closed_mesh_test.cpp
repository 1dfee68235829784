// Which meshes may leave out their back faces: only those closed around a
// solid and facing out of it, whatever their corners' normals.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/meshes.h"

using namespace engine;

namespace {

// Builds small indexed meshes and checks which of them closedOutward accepts as solids facing out.
// Cubes are put together face by face, so a face can be left out, the winding reversed or a second
// cube added to the same mesh. The built-in primitives are given plain counting indices to fit the
// same form. One table then pairs each mesh with the expected answer.
struct Soup {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// A unit cube wound counter-clockwise from outside, each face with corners
// of its own (as a flat-shaded model has them), moved by `at`.
void addCube(Soup& s, Vec3 at, bool insideOut = false, int faces = 6) {
    const Vec3 c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (int f = 0; f < faces; ++f) {
        const auto base = static_cast<uint32_t>(s.vertices.size());
        // The normals are zero, so only positions and winding can tell the inside from the
        // outside. Corners at the same place are separate vertices, 24 to a cube, and neighbouring
        // faces share no index.
        for (int k = 0; k < 4; ++k) s.vertices.push_back({c[quads[f][k]] + at, Vec3{0.f}});
        uint32_t tri[6] = {0, 1, 2, 0, 2, 3};
        // Swapping the last two corners of both triangles reverses them: 0,1,2 becomes 0,2,1 and
        // 0,2,3 becomes 0,3,2.
        if (insideOut) std::swap(tri[1], tri[2]), std::swap(tri[4], tri[5]);
        for (uint32_t i : tri) s.indices.push_back(base + i);
    }
}

Soup primitive(Primitive p, bool smooth) {
    Soup s;
    s.vertices = buildPrimitive(p, smooth);
    // buildPrimitive's vertices are taken three to a triangle, so no index repeats and triangles
    // meet only where positions match.
    for (uint32_t i = 0; i < s.vertices.size(); ++i) s.indices.push_back(i);
    return s;
}

}  // namespace

TEST(ClosedMesh, OnlySolidsFacingOutLeaveOutTheirBacks) {
    struct Case {
        const char* label;
        Soup mesh;
        bool closed;
    };
    Soup cube, open, inverted, twoCubes, oneInverted, doubled, empty;
    addCube(cube, Vec3{0.f});
    // Five faces leave out the last quad, the one at y = 0.
    addCube(open, Vec3{0.f}, false, 5);
    addCube(inverted, Vec3{0.f}, true);
    addCube(twoCubes, Vec3{0.f});
    addCube(twoCubes, Vec3{3.f, 0.f, 0.f});
    addCube(oneInverted, Vec3{0.f});
    addCube(oneInverted, Vec3{3.f, 0.f, 0.f}, true);
    doubled = cube;
    // Repeats the first triangle's three indices, so its edges are each used three times instead
    // of twice.
    doubled.indices.insert(doubled.indices.end(), cube.indices.begin(), cube.indices.begin() + 3);
    Case cases[] = {
        {"a cube with a corner of its own per face", cube, true},
        {"a cube with its lid off", open, false},
        {"a cube wound inside out", inverted, false},
        {"two separate cubes", twoCubes, true},
        {"two cubes, one of them inside out", oneInverted, false},
        {"a cube with one triangle drawn twice", doubled, false},
        {"no triangles", empty, false},
        {"the box", primitive(Primitive::Box, false), true},
        {"the wedge", primitive(Primitive::Wedge, false), true},
        {"the flat cylinder", primitive(Primitive::Cylinder, false), true},
        {"the smooth cylinder", primitive(Primitive::Cylinder, true), true},
        {"the flat sphere", primitive(Primitive::Sphere, false), true},
        {"the smooth sphere", primitive(Primitive::Sphere, true), true},
        {"the plane, seen from both sides", primitive(Primitive::Plane, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(closedOutward(c.mesh.vertices, c.mesh.indices), c.closed);
    }
}
