/*
 * Checks the on-screen indicator that points to a target in the world. The fixture puts the camera
 * at the origin, the target 100 m ahead and the bus 20 m behind the camera, and runs a frame in
 * which the marker makes its indicator from the HUD's template. The tests then move the target,
 * the bus or the camera, run frames and read the indicator's screen position, visibility and text.
 * Position and visibility follow the camera's view, while the figure follows the distance from the
 * bus, so the two must not be mixed up.
 */
#include "game/level_ui/markers.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "game/level_ui/objective_line.h"
#include "level_ui_fixture.h"

using namespace game;

namespace {

class MarkersTest : public LevelUiTest {
protected:
    void SetUp() override {
        LevelUiTest::SetUp();
        auto& camObj = world().create("MainCamera");
        camera = &camObj.add<engine::Camera>();
        camera->isMain = true;
        target = &world().create("PickUp");
        target->setPosition({0.f, 0.f, 100.f});
        marker = &target->add<Markers>();
        marker->IndicatorTemplate = *hud.indicatorTemplate;
        bus->setPosition({0.f, 0.f, -20.f});
        // The marker makes its indicator while frames run, so WayPoint can be read only after this
        // one. The template has to be set before it.
        frames(1);
        ASSERT_TRUE(marker->WayPoint);
        indicator = marker->WayPoint.get();
    }
    // Half the marker image's size: the indicator's margin from the screen edges.
    engine::Vec2 half() const { return indicator->child(0)->get<engine::Rect>()->size * 0.5f; }

    engine::Camera* camera = nullptr;
    engine::Object* target = nullptr;
    Markers* marker = nullptr;
    engine::Object* indicator = nullptr;
};

}  // namespace

TEST_F(MarkersTest, IndicatorSitsOnTheTargetsProjectionAboveIt) {
    EXPECT_EQ(indicator->parent(), world().find("Waypoints"));
    EXPECT_TRUE(indicator->activeSelf());
    const engine::Vec3 p = indicator->position();
    // A target straight ahead lands on the middle column. The z kept with the screen position is
    // the depth from the camera, 100, while the text says 120 m because the bus stands 20 m
    // further back.
    EXPECT_NEAR(p.x, 640.f, 0.01f);
    EXPECT_GT(p.y, 360.f);  // 5 m above the target
    EXPECT_NEAR(p.z, 100.f, 0.01f);
    EXPECT_EQ(marker->Distance->text, "120m");
}

TEST_F(MarkersTest, OffScreenTargetIsPinnedInsideTheAreaTheHudLeavesFree) {
    // The HUD keeps the indicators off its controls (the lever, the horn, the mirrors).
    const auto* area = world().find("Waypoints")->get<WaypointArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_LE(area->max.x, 1018.f) << "clear of the lever and the engine button";
    EXPECT_LT(area->max.y, 610.f) << "clear of the mirrors";
    const struct {
        const char* label;
        engine::Vec3 at;
        bool pinRight, pinTop;
    } cases[] = {{"far right", {500.f, 0.f, 20.f}, true, false},
                 {"far left and high", {-400.f, 300.f, 20.f}, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        target->setPosition(c.at);
        frames(1);
        const engine::Vec3 p = indicator->position();
        EXPECT_TRUE(indicator->activeSelf());
        // The indicator's middle stops half an image short of the edge, which keeps the whole
        // image inside the area.
        EXPECT_FLOAT_EQ(p.x, c.pinRight ? area->max.x - half().x : area->min.x + half().x);
        EXPECT_GE(p.y, area->min.y + half().y);
        EXPECT_LE(p.y, area->max.y - half().y);
        if (c.pinTop) {
            EXPECT_FLOAT_EQ(p.y, area->max.y - half().y);
        }
    }
}

TEST_F(MarkersTest, TargetBehindTheCameraHasNoIndicatorUntilTheCameraTurns) {
    target->setPosition({0.f, 0.f, -200.f});
    frames(1);
    EXPECT_FALSE(indicator->activeSelf());
    camera->object().setEulerAngles({0.f, 180.f, 0.f});
    frames(1);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_NEAR(indicator->position().x, 640.f, 0.01f);
}

TEST_F(MarkersTest, DistanceRoundsToWholeMetres) {
    const struct {
        float d;
        const char* text;
    } cases[] = {{12.4f, "12m"}, {12.6f, "13m"}, {12.5f, "13m"}, {999.4f, "999m"}};
    for (const auto& c : cases) {
        bus->setPosition(target->position() + engine::Vec3{0.f, 0.f, -c.d});
        frames(1);
        EXPECT_EQ(marker->Distance->text, c.text) << c.d;
    }
}

TEST_F(MarkersTest, ReachedTargetStaysHiddenWhenTheBusDrivesAway) {
    // At 4.9 m the target counts as reached. The drive to 50 m afterwards shows that this lasts
    // and isn't worked out again from the distance.
    bus->setPosition(target->position() + engine::Vec3{4.9f, 0.f, 0.f});
    frames(1);
    EXPECT_TRUE(marker->IsIndicatorOffTheScreen);
    EXPECT_FALSE(indicator->activeSelf());
    bus->setPosition(target->position() + engine::Vec3{0.f, 0.f, -50.f});
    frames(2);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(marker->Distance->text, "50m");  // still updated while hidden
}

TEST_F(MarkersTest, DistanceKeepsTheTemplatesOutlineOverTheView) {
    // Without its outline the white figure vanishes on a white bus roof or a pale sky.
    const auto* source = hud.indicatorTemplate->getInChildren<engine::Text>(true);
    ASSERT_NE(source, nullptr);
    ASSERT_GT(source->outline.a, 0.f);
    EXPECT_EQ(marker->Distance->outline, source->outline);
}

TEST_F(MarkersTest, AFarTargetsPinnedIndicatorLeavesTheStopNoticeClear) {
    // The next stop straight ahead and far: the indicator sits at the top of its area,
    // just when a stop taken shows its notice.
    target->setPosition({0.f, 300.f, 20.f});
    frames(1);
    const engine::Vec3 p = indicator->position();
    const engine::Text* notice = world().findComponent<StopNotice>(true)->Label.get();
    ASSERT_NE(notice, nullptr);
    const engine::Vec3 n = notice->object().position();
    const engine::Vec2 size = notice->object().get<engine::Rect>()->size;
    // The check below compares heights only, so it means something only while the two overlap
    // sideways. This guards that condition should the layout change.
    ASSERT_LT(std::abs(p.x - n.x), size.x * 0.5f + half().x) << "the two share columns";
    // Clear means that the indicator's lower edge is at or above the notice's upper edge, or its
    // upper edge at or below the notice's lower one.
    EXPECT_TRUE(p.y - half().y >= n.y + size.y * 0.5f || p.y + half().y <= n.y - size.y * 0.5f)
        << "indicator " << p.y << " over the notice " << n.y;
}
