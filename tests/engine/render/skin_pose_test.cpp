// A skinned model made into objects: a two-joint arm whose mesh has one
// vertex on each joint. At rest the mesh is drawn as modelled wherever the
// model stands; turning a joint moves only its own vertices; and the frame
// plan draws each posed copy bent, on its own, while rigid copies of one
// mesh still share a run.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/frame_plan.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "engine/render/shader_variant.h"
#include "engine/render/skin_pose.h"

using namespace engine;

namespace {

// Root -> Shoulder (1 m up) -> Elbow (1 m further), and the mesh node.
std::shared_ptr<Model> arm() {
    auto m = std::make_shared<Model>();
    m->nodes.resize(4);
    m->nodes[0] = {"Arm", {}, {1, 0, 0, 0}, Vec3{1.f}, {}, {1, 3}, -1};
    m->nodes[1] = {"Shoulder", {0, 1, 0}, {1, 0, 0, 0}, Vec3{1.f}, {}, {2}, -1};
    m->nodes[2] = {"Elbow", {0, 1, 0}, {1, 0, 0, 0}, Vec3{1.f}, {}, {}, -1};
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{{0, 1, 0}, {0, 0, 1}}, {{0, 2.5f, 0}, {0, 0, 1}}, {{0.1f, 2.5f, 0}, {0, 0, 1}}};
    mesh->indices = {0, 1, 2};
    mesh->joints = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    mesh->weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    m->nodes[3] = {"Body", {}, {1, 0, 0, 0}, Vec3{1.f}, {{shareMesh(mesh), -1}}, {}, 0};
    m->skins.push_back({{1, 2}, {glm::translate(Mat4(1.f), Vec3{0, -1, 0}), glm::translate(Mat4(1.f), Vec3{0, -2, 0})}});
    m->roots = {0};
    return m;
}

// Where the renderer puts vertex i of the posed mesh, in the mesh's space.
Vec3 bent(const MeshRenderer& r, size_t i) {
    const auto& v = r.geometry->vertices[i];
    const auto j = r.geometry->joints[i][0];
    return Vec3(r.joints[j] * Vec4(v.position, 1.f));
}

struct Rig {
    World world;
    std::shared_ptr<Model> model = arm();
    std::vector<Object*> nodes;
    Object& root = instantiateModel(world, *model, nullptr, "Arm", {}, &nodes);
    MeshRenderer& body = *nodes[3]->get<MeshRenderer>();
};

TEST(SkinPose, AtRestTheMeshIsAsModelledWhereverTheModelStands) {
    Rig rig;
    rig.root.setPosition({10, 0, -4});
    rig.root.setEulerAngles({0, 70, 0});
    rig.world.frame(1.f / 60.f);
    ASSERT_EQ(rig.body.joints.size(), 2u);
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 d = bent(rig.body, i) - rig.body.geometry->vertices[i].position;
        EXPECT_LT(glm::length(d), 1e-4f) << "vertex " << i;
    }
}

TEST(SkinPose, ATurnedJointBendsOnlyItsOwnVertices) {
    Rig rig;
    rig.nodes[2]->setLocalEulerAngles({90, 0, 0});  // the elbow, about x
    rig.world.frame(1.f / 60.f);
    EXPECT_LT(glm::length(bent(rig.body, 0) - Vec3{0, 1, 0}), 1e-4f);  // on the shoulder: stays
    const Vec3 hand = bent(rig.body, 1);
    EXPECT_NEAR(hand.y, 2.f, 1e-4f);  // half a metre past the elbow, turned off the upright
    EXPECT_NEAR(std::abs(hand.z), 0.5f, 1e-4f);
}

TEST(SkinPose, EachPosedCopyIsDrawnBentOnItsOwn) {
    Rig a, b;
    World& world = a.world;
    std::vector<DrawItem> items;
    for (Rig* r : {&a, &b}) items.push_back({&r->body, Mat4(1.f), Vec3{0.f}, 1.f});
    // Two rigid copies of one mesh beside them.
    Object& rigid = world.create("Rigid");
    auto& mr = rigid.add<MeshRenderer>();
    mr.geometry = a.body.geometry;
    items.push_back({&mr, Mat4(1.f), Vec3{0.f}, 1.f});
    items.push_back({&mr, Mat4(1.f), Vec3{0.f}, 1.f});
    Object& eye = world.create("Eye");
    eye.setPosition({0, 1, -10});
    auto& cam = eye.add<Camera>();
    cam.isMain = true;
    PlanInputs in;
    in.cameras = {&cam};
    in.items = &items;
    in.width = 640, in.height = 360;
    const FramePlan plan = planFrame(in);
    ASSERT_FALSE(plan.views.empty());
    int bentRuns = 0, rigidRuns = 0;
    for (const DrawRun& run : plan.views.front().opaque) {
        if (run.variant & kSkinned) {
            ++bentRuns;
            EXPECT_EQ(run.items.size(), 1u);
        } else {
            ++rigidRuns;
            EXPECT_EQ(run.items.size(), 2u);
        }
    }
    EXPECT_EQ(bentRuns, 2);
    EXPECT_EQ(rigidRuns, 1);
}

}  // namespace
