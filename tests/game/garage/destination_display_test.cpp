// The destination displays: the route's words in dots that fit their
// panel, read the right way round from in front, and keep the bus within
// its triangle budget.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "scenes/bus_models.h"
#include "scenes/destination_display.h"
#include "support/fresh_run.h"

namespace {
using engine::Vec2;

TEST(DestinationDisplay, TextStaysOnItsPanel) {
    const Vec2 panel{1.6f, 0.26f};
    for (const std::string& text : {scenes::routeText(0, 0), scenes::routeText(1, 4), scenes::notInServiceText(),
                                   std::string("X"), std::string("Supercalifragilisticexpialidocious and more words")}) {
        SCOPED_TRACE(text);
        const engine::MeshRef m = scenes::dotMatrixText(text, panel);
        ASSERT_FALSE(m->vertices.empty());
        for (const auto& v : m->vertices) {
            EXPECT_LE(std::abs(v.position.x), panel.x / 2 + 1e-4f);
            EXPECT_LE(std::abs(v.position.y), panel.y / 2 + 1e-4f);
            EXPECT_EQ(v.normal, engine::Vec3(0.f, 0.f, 1.f));
        }
    }
}

TEST(DestinationDisplay, ALongPhraseWrapsOntoMoreLinesWithLargerDots) {
    const Vec2 panel{1.6f, 0.26f};
    const std::string phrase = "City Route 3 to the Terminal";
    const engine::MeshRef m = scenes::dotMatrixText(phrase, panel);
    std::set<int> rows;
    for (const auto& v : m->vertices) rows.insert(static_cast<int>(std::lround(v.position.y * 1000.f)));
    EXPECT_GT(rows.size() / 2, 7u);  // two edges per row of dots: more than one line of seven
    // Each dot larger than the whole phrase on one line would allow.
    const float dot = std::abs(m->vertices[1].position.x - m->vertices[0].position.x);
    const float oneLinePitch = panel.x / static_cast<float>(phrase.size() * 6 - 1);
    EXPECT_GT(dot, oneLinePitch * 1.5f);
}

TEST(DestinationDisplay, ReadsLeftToRightFromInFront) {
    // Facing +z, the reader's left is the panel's +x: the first letter's
    // dots are all there, the second's all on the other side.
    const Vec2 panel{2.f, 0.2f};
    const engine::MeshRef l = scenes::dotMatrixText("L", panel);
    const engine::MeshRef li = scenes::dotMatrixText("LI", panel);
    size_t left = 0;
    for (const auto& v : li->vertices) left += v.position.x > 0.f;
    EXPECT_EQ(left, l->vertices.size());
    // The L's stem is on the reader's left, its foot runs to the right (-x).
    float top = -1e9f, bottom = 1e9f, right = 1e9f;
    for (const auto& v : l->vertices) top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
    float stem = -1e9f;
    for (const auto& v : l->vertices) {
        if (v.position.y > top - 0.01f) stem = std::max(stem, v.position.x);
        if (v.position.y < bottom + 0.01f) right = std::min(right, v.position.x);
    }
    EXPECT_LT(right, stem - 0.05f);
}

TEST(DestinationDisplay, CityRoutesAreNumberedFromOne) {
    EXPECT_NE(scenes::routeText(1, 4).find('5'), std::string::npos);
    EXPECT_NE(scenes::routeText(1, 0), scenes::routeText(1, 1));
    EXPECT_NE(scenes::routeText(0, 0), scenes::routeText(1, 0));
}

TEST(DestinationDisplay, AccentedLettersShowTheirPlainLetter) {
    // Same dots, so the one shared mesh.
    EXPECT_EQ(scenes::dotMatrixText("\xC3\x89t\xC3\xA9", {1.f, 0.2f}), scenes::dotMatrixText("ETE", {1.f, 0.2f}));
    EXPECT_EQ(scenes::dotMatrixText("a\xE2\x86\x92" "b", {1.f, 0.2f}), scenes::dotMatrixText("A B", {1.f, 0.2f}));
}

class DestinationDisplayBusTest : public FreshRunTest {};

TEST_F(DestinationDisplayBusTest, EveryBusShowsTheRouteFrontAndBackWithinItsBudget) {
    for (int n = 0; n < scenes::kBusModels; ++n) {
        SCOPED_TRACE("bus " + std::to_string(n));
        const scenes::BusModel m = scenes::buildBusModel(world(), n);
        ASSERT_EQ(m.displays.size(), 2u);
        scenes::showRoute(m, scenes::notInServiceText());
        scenes::showRoute(m, scenes::routeText(0, 0));  // written again: replaced, not stacked
        int64_t triangles = engine::requireModel("models/bus_" + std::to_string(n) + ".glb")->triangles();
        int facingForward = 0, facingBack = 0;
        for (engine::Object* panel : m.displays) {
            ASSERT_EQ(panel->childCount(), 1u);
            engine::Object& route = *panel->child(0);
            const auto* dots = route.get<engine::MeshRenderer>();
            ASSERT_TRUE(dots && dots->geometry);
            triangles += static_cast<int64_t>(dots->geometry->triangles());
            // Out of the panel, towards whoever stands in front of (or behind) the bus.
            const engine::Vec3 out = glm::inverse(m.root->rotation()) * route.forward();
            facingForward += out.z > 0.99f;
            facingBack += out.z < -0.99f;
        }
        EXPECT_EQ(facingForward, 1);
        EXPECT_EQ(facingBack, 1);
        EXPECT_LE(triangles, 8000);
    }
}

}  // namespace
