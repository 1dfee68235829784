// The spinning marker over a stop turns 5 degrees a drawn frame; in a world
// that is not drawn (a headless run) it is left standing, as only the eye
// would see it turn.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/level/destination.h"

namespace {

TEST(Destination, TurnsEachDrawnFrameAndStandsWhereNothingIsDrawn) {
    struct Case {
        bool drawn;
        float yawAfterThreeFrames;
    };
    for (const Case& c : {Case{true, 3 * game::Destination::kDegreesPerFrame}, Case{false, 0.f}}) {
        engine::World world;
        world.setDrawn(c.drawn);
        engine::Object& marker = world.create("Marker");
        marker.add<game::Destination>();
        for (int i = 0; i < 3; ++i) world.frame(1.f / 60.f);
        EXPECT_NEAR(engine::yawOf(marker.rotation()), c.yawAfterThreeFrames, 1e-3f) << "drawn " << c.drawn;
    }
}

}  // namespace
