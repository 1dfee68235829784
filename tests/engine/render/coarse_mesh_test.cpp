// The simpler copies the small views draw: far fewer triangles for a finely
// cut surface, the same outline and colours, and none at all where there is
// nothing to gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/culling.h"
#include "engine/render/meshes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"

using namespace engine;

namespace {

// An n x n grid over the unit square in x-z, gently curved up towards +x,
// each quad flat-shaded with corners of its own (as the models are cut).
// Quads whose x is past `split` are tinted red, the rest white.
Mesh grid(int n, float split = 2.f) {
    Mesh m;
    auto height = [](float x) { return 0.02f * x * x; };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x0 = float(i) / float(n), x1 = float(i + 1) / float(n), z0 = float(j) / float(n), z1 = float(j + 1) / float(n);
            const Vec3 c[4] = {{x0, height(x0), z0}, {x0, height(x0), z1}, {x1, height(x1), z1}, {x1, height(x1), z0}};
            const Vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
            const auto base = static_cast<uint32_t>(m.vertices.size());
            const Vec4 tint = x0 >= split ? Vec4{1.f, 0.f, 0.f, 1.f} : Vec4{1.f};
            for (const Vec3& p : c) m.vertices.push_back({p, normal}), m.colors.push_back(tint);
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
        }
    }
    m.boundsMin = {0.f, 0.f, 0.f}, m.boundsMax = {1.f, height(1.f), 1.f};
    return m;
}

}  // namespace

TEST(CoarseMesh, AFinelyCutSurfaceKeepsItsOutlineWithAQuarterOfTheTriangles) {
    const Mesh fine = grid(16);
    const auto coarse = simplifiedCopy(fine);
    ASSERT_TRUE(coarse);
    EXPECT_LE(coarse->triangles() * 3, fine.triangles());
    EXPECT_GT(coarse->triangles(), 0u);
    EXPECT_EQ(coarse->boundsMin, fine.boundsMin);
    EXPECT_EQ(coarse->boundsMax, fine.boundsMax);
    // The square's area is all there, no corner leaves the surface, and every
    // triangle faces up as the fine ones do, flat-shaded with its own normal.
    float area = 0.f;
    for (size_t k = 0; k < coarse->indices.size(); k += 3) {
        const MeshVertex& a = coarse->vertices[coarse->indices[k]];
        const MeshVertex& b = coarse->vertices[coarse->indices[k + 1]];
        const MeshVertex& c = coarse->vertices[coarse->indices[k + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        area += 0.5f * std::abs(n.y);
        EXPECT_GT(n.y, 0.f);
        for (const MeshVertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(v->position.y, 0.02f * v->position.x * v->position.x, 1e-4f);
            EXPECT_NEAR(glm::dot(v->normal, glm::normalize(n)), 1.f, 1e-4f);
        }
    }
    EXPECT_NEAR(area, 1.f, 1e-3f);
}

TEST(CoarseMesh, ColoursStayOnTheirSideOfTheSeam) {
    const Mesh fine = grid(16, 0.5f);
    const auto coarse = simplifiedCopy(fine);
    ASSERT_TRUE(coarse);
    ASSERT_EQ(coarse->colors.size(), coarse->vertices.size());
    float red = 0.f;
    for (size_t k = 0; k < coarse->indices.size(); k += 3) {
        const uint32_t i0 = coarse->indices[k], i1 = coarse->indices[k + 1], i2 = coarse->indices[k + 2];
        // One colour a triangle, and on its own half.
        EXPECT_EQ(coarse->colors[i0], coarse->colors[i1]);
        EXPECT_EQ(coarse->colors[i0], coarse->colors[i2]);
        const bool isRed = coarse->colors[i0].g < 0.5f;
        const float mid = (coarse->vertices[i0].position.x + coarse->vertices[i1].position.x + coarse->vertices[i2].position.x) / 3.f;
        EXPECT_EQ(isRed, mid > 0.5f);
        if (isRed) {
            const Vec3 a = coarse->vertices[i0].position, b = coarse->vertices[i1].position, c = coarse->vertices[i2].position;
            red += 0.5f * std::abs(glm::cross(b - a, c - a).y);
        }
    }
    EXPECT_NEAR(red, 0.5f, 1e-3f);
}

TEST(CoarseMesh, NoneWhereNothingIsGained) {
    Mesh skinned = grid(16);
    skinned.joints.assign(skinned.vertices.size(), {0, 0, 0, 0});
    skinned.weights.assign(skinned.vertices.size(), Vec4{1.f, 0.f, 0.f, 0.f});
    const struct {
        const char* what;
        Mesh mesh;
    } cases[] = {
        {"too few triangles to be worth a second mesh", grid(4)},
        {"bent by joints", skinned},
        {"nothing to drop: a closed box of its own corners", [] {
             Mesh m;
             for (const MeshVertex& v : buildPrimitive(Primitive::Box, false)) {
                 m.indices.push_back(static_cast<uint32_t>(m.vertices.size()));
                 m.vertices.push_back(v);
             }
             // Many boxes side by side, apart: each keeps its 12 triangles.
             const size_t one = m.vertices.size();
             for (int k = 1; k < 8; ++k)
                 for (size_t i = 0; i < one; ++i) {
                     m.indices.push_back(static_cast<uint32_t>(m.vertices.size()));
                     m.vertices.push_back({m.vertices[i].position + Vec3{2.f * float(k), 0.f, 0.f}, m.vertices[i].normal});
                 }
             return m;
         }()},
    };
    for (const auto& c : cases) EXPECT_FALSE(simplifiedCopy(c.mesh)) << c.what;
}

TEST(CoarseMesh, OnlyViewsThatAskForItDrawIt) {
    auto fine = std::make_shared<Mesh>(grid(16));
    MeshRenderer r;
    r.geometry = fine;
    r.coarse = simplifiedCopy(*fine);
    ASSERT_TRUE(r.coarse);
    DrawItem item;
    item.renderer = &r;
    item.centre = {0.f, 0.f, 100.f};
    item.radius = 1.f;
    CullView chase;  // the player's own view never switches
    CullView mirror;
    mirror.coarseBeyond = 35.f;
    CullView near = mirror;
    near.eye = {0.f, 0.f, 90.f};
    EXPECT_EQ(meshFor(item, chase), r.geometry);
    EXPECT_EQ(meshFor(item, mirror), r.coarse);
    EXPECT_EQ(meshFor(item, near), r.geometry);
}

// A model's own copies switch where the game says; the loader's simpler
// ones are left to the views that ask for coarse meshes.
TEST(CoarseMesh, AModelsSwitchDistanceMovesOnlyTheCopiesItBrings) {
    auto simplified = std::make_shared<Mesh>(grid(16));
    simplified->coarse = simplifiedCopy(*simplified);
    ASSERT_TRUE(simplified->coarse);
    Model model;
    model.nodes.resize(4);
    model.nodes[0].name = "Root";
    model.nodes[0].children = {1, 2, 3};
    model.nodes[1].name = "Roof";
    model.nodes[1].primitives.push_back({simplified, -1});
    model.nodes[2].name = "Body";
    model.nodes[2].primitives.push_back({std::make_shared<Mesh>(grid(8)), -1});
    model.nodes[3].name = "BodyCoarse";
    model.nodes[3].primitives.push_back({std::make_shared<Mesh>(grid(2)), -1});
    model.roots = {0};
    World world;
    Object& root = instantiateModel(world, model, nullptr, "Model");
    coarseBeyond(root, 30.f);
    const MeshRenderer* roof = root.findChild("Roof")->get<MeshRenderer>();
    const MeshRenderer* body = root.findChild("Body")->get<MeshRenderer>();
    EXPECT_EQ(roof->coarse, simplified->coarse);
    EXPECT_GT(roof->coarseBeyond, 1e6f) << "the loader's copy never switches by itself";
    EXPECT_EQ(body->coarse, model.nodes[3].primitives[0].mesh);
    EXPECT_EQ(body->coarseBeyond, 30.f);
}
