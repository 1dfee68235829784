// The made models: every committed .glb loads and keeps to its triangle
// budget, and each bus built from one still gives the garage and the
// boarding the objects they address: rim holders with the stock rim first,
// the one body material (and only the livery painted by it), door leaves
// that take the boarding's angles and swing out after them; the far models'
// coarse copies.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "scenes/bus_models.h"
#include "support/fresh_run.h"

namespace {
namespace fs = std::filesystem;

// Triangle budgets by file name prefix, every part included.
struct Budget {
    const char* prefix;
    int64_t triangles;
};
constexpr Budget kBudgets[] = {{"bus_", 8000}, {"car_", 2500}, {"person", 2000}, {"", 3000}};

int64_t budgetOf(const std::string& file) {
    for (const Budget& b : kBudgets)
        if (file.rfind(b.prefix, 0) == 0) return b.triangles;
    return 0;
}

// The .glb files committed under assets/models.
std::vector<fs::path> committedModels() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(fs::path(TERMINUS_SOURCE_DIR) / "assets/models"))
        if (entry.path().extension() == ".glb") out.push_back(entry.path());
    return out;
}

TEST(CommittedModels, EachLoadsAndKeepsToItsBudget) {
    uintmax_t bytes = 0;
    int buses = 0;
    for (const fs::path& path : committedModels()) {
        const std::string file = path.filename().string();
        SCOPED_TRACE(file);
        const engine::ModelLoad load = engine::loadModelFile(path);
        ASSERT_TRUE(load.model) << load.error;
        EXPECT_GT(load.model->triangles(), 0);
        EXPECT_LE(load.model->triangles(), budgetOf(file));
        bytes += fs::file_size(path);
        buses += file.rfind("bus_", 0) == 0;
    }
    EXPECT_EQ(buses, scenes::kBusModels);
    // Shipped in the game and in the repository: a few megabytes at most.
    EXPECT_LE(bytes, 6u << 20);
}

class BusModelTest : public FreshRunTest {};

// Models seen far off carry coarse copies of their parts: each part takes its
// copy's mesh (the copy is no object of its own), a third of its triangles or
// fewer where the model brings the copy, in about the same place.
TEST_F(BusModelTest, CoarseCopiesAreFewerTrianglesInTheSamePlace) {
    const char* withCopies[] = {"bus_", "car_", "tree_", "verge_"};
    for (const fs::path& path : committedModels()) {
        const std::string file = path.filename().string();
        SCOPED_TRACE(file);
        const engine::ModelLoad load = engine::loadModelFile(path);
        ASSERT_TRUE(load.model) << load.error;
        engine::Object& o = engine::instantiateModel(world(), *load.model, nullptr, "Model");
        int copies = 0;
        for (auto* mr : o.getAllInChildren<engine::MeshRenderer>(true)) {
            const std::string& name = mr->object().name();
            EXPECT_FALSE(name.size() > 6 && name.compare(name.size() - 6, 6, "Coarse") == 0) << name;
            if (!mr->coarse) continue;
            ++copies;
            const engine::Mesh& fine = *mr->geometry;
            const engine::Mesh& coarse = *mr->coarse;
            // A copy made with the model is a third of its part or less; one
            // the loader simplified for the mirrors is only fewer.
            const bool made = std::any_of(load.model->nodes.begin(), load.model->nodes.end(),
                                          [&](const engine::ModelNode& n) { return n.name == name + "Coarse"; });
            if (made) {
                EXPECT_LE(coarse.triangles() * 3, fine.triangles()) << name;
            } else {
                EXPECT_LT(coarse.triangles(), fine.triangles()) << name;
            }
            for (int k = 0; k < 3; ++k) {
                const float slack = 0.05f + 0.05f * (fine.boundsMax[k] - fine.boundsMin[k]);
                EXPECT_GE(coarse.boundsMin[k], fine.boundsMin[k] - slack) << name << " axis " << k;
                EXPECT_LE(coarse.boundsMax[k], fine.boundsMax[k] + slack) << name << " axis " << k;
            }
        }
        const bool expected = std::any_of(std::begin(withCopies), std::end(withCopies),
                                          [&](const char* prefix) { return file.rfind(prefix, 0) == 0; });
        if (expected) {
            EXPECT_GT(copies, 0);
        }
    }
}

// Where a part stands in the bus's own frame (x towards the door side).
engine::Vec3 inBus(const scenes::BusModel& m, const engine::Object& part) {
    return engine::Vec3(glm::inverse(m.root->worldMatrix()) * engine::Vec4(part.position(), 1.f));
}

TEST_F(BusModelTest, EachBusKeepsTheNamesTheGarageAndBoardingUse) {
    for (int n = 0; n < scenes::kBusModels; ++n) {
        SCOPED_TRACE("bus " + std::to_string(n));
        const scenes::BusModel m = scenes::buildBusModel(world(), n);
        ASSERT_EQ(m.rimHolders.size(), n == 3 ? 6u : 4u);
        for (engine::Object* holder : m.rimHolders) {
            EXPECT_EQ(holder->name(), "Rims");
            ASSERT_EQ(holder->childCount(), 1u + scenes::kRimVariants);
            const char* order[] = {"Stock", "Chrome", "Sport", "GoldCap"};
            for (size_t k = 0; k < holder->childCount(); ++k) {
                EXPECT_EQ(holder->child(k)->name(), order[k]);
                EXPECT_EQ(holder->child(k)->activeSelf(), k == 0);  // variants wait for the garage
            }
        }
        EXPECT_EQ(m.leftDoor != nullptr, n != 2);
        EXPECT_EQ(m.rightDoor != nullptr, n != 2);
        if (m.leftDoor) {
            EXPECT_EQ(m.leftDoor->name(), "DoorLeft");
            EXPECT_EQ(m.rightDoor->name(), "DoorRight");
        }
        EXPECT_EQ(m.headLights.size(), 2u);
        EXPECT_EQ(m.brakeLights.size(), 2u);
        EXPECT_EQ(m.reverseLights.size(), 2u);
    }
}

TEST_F(BusModelTest, PaintReachesTheLiveryOnly) {
    std::set<const engine::Material*> bodies;
    for (int n = 0; n < scenes::kBusModels; ++n) bodies.insert(scenes::busBodyMaterial(n).get());
    for (int n = 0; n < scenes::kBusModels; ++n) {
        SCOPED_TRACE("bus " + std::to_string(n));
        const scenes::BusModel a = scenes::buildBusModel(world(), n);
        const scenes::BusModel b = scenes::buildBusModel(world(), n);  // as another scene builds it
        EXPECT_EQ(a.body, b.body);
        int painted = 0;
        for (auto* mr : a.root->getAllInChildren<engine::MeshRenderer>(true)) {
            const bool body = bodies.count(mr->material.get()) > 0;
            if (!body) continue;
            // Glass, tyres, rims, lamps and trim keep their colours.
            EXPECT_EQ(mr->material, a.body) << mr->object().name();
            EXPECT_EQ(mr->object().name(), "Body");
            ++painted;
        }
        EXPECT_GT(painted, 0);
    }
}

TEST_F(BusModelTest, DoorLeavesTakeTheBoardingsAnglesAndSwingOutAfterThem) {
    for (int n : {0, 1, 3}) {
        SCOPED_TRACE("bus " + std::to_string(n));
        scenes::BusModel m = scenes::buildBusModel(world(), n);
        // Standing in the bay as the boarding places it: facing -z.
        m.root->setRotation(engine::fromEuler(0.f, 180.f, 0.f));
        frames(2);
        for (auto [leaf, yaw] : {std::pair{m.leftDoor, 90.f}, std::pair{m.rightDoor, -90.f}}) {
            engine::Object* swing = leaf->child(0);
            ASSERT_TRUE(swing);
            const engine::Vec3 tipClosed = inBus(m, *swing->child(0));
            leaf->setRotation(engine::fromEuler(0.f, yaw, 0.f));
            frames(6);  // 0.1 s: on its way
            const engine::Vec3 tipMoving = inBus(m, *swing->child(0));
            run(0.6);
            EXPECT_NEAR(leaf->eulerAngles().y, yaw < 0 ? yaw + 360.f : yaw, 0.01f);  // exactly what was set
            const engine::Vec3 tipOpen = inBus(m, *swing->child(0));
            EXPECT_GT(tipMoving.x, tipClosed.x + 0.02f);
            EXPECT_LT(tipMoving.x, tipOpen.x - 0.02f);
            // Out from the door side (+x), not into the bus.
            EXPECT_GT(tipOpen.x, m.width / 2 + 0.2f);
            leaf->setRotation(engine::fromEuler(0.f, 0.f, 0.f));
            run(0.6);
            const engine::Vec3 tipBack = inBus(m, *swing->child(0));
            EXPECT_NEAR(tipBack.x, tipClosed.x, 0.01f);
        }
    }
}

}  // namespace
