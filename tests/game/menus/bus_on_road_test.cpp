// The splash's and loading screens' bus picture: painted where frames are
// drawn, only named and sized where none are (a headless run).
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "scenes/screen_builder.h"

TEST(BusOnRoad, PaintedWhenDrawnNamedAndSizedOnlyWhenNot) {
    engine::World unseenWorld;
    unseenWorld.setDrawn(false);
    const engine::SpriteRef unseen = scenes::ui::busOnRoad(scenes::ui::canvas(unseenWorld, "Splash", 0)).sprite;
    engine::World shownWorld;
    const engine::SpriteRef shown = scenes::ui::busOnRoad(scenes::ui::canvas(shownWorld, "Splash", 0)).sprite;
    ASSERT_TRUE(unseen && shown);
    EXPECT_EQ(shown->pixels.size(), static_cast<size_t>(shown->width) * shown->height * 4);
    EXPECT_GT(shown->width, 0);
    EXPECT_TRUE(unseen->pixels.empty());
    EXPECT_EQ(unseen->name, shown->name);
    EXPECT_EQ(unseen->width, shown->width);
    EXPECT_EQ(unseen->height, shown->height);
}
