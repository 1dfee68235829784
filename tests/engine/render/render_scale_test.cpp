// The render scale as TERMINUS_GRAPHICS and the options' list give it: a
// fraction of the window from a half to all of it.
#include <gtest/gtest.h>

#include "engine/render/graphics_quality.h"

using engine::GraphicsQuality;

TEST(RenderScale, TheListSetsItWithinAHalfToOne) {
    struct Case {
        const char* list;
        float scale;
    };
    const Case cases[] = {
        {"scale=0.7", 0.7f},
        {"shadows=0,scale=0.85,fxaa=1", 0.85f},
        {"scale=0.2", 0.5f},  // below half the picture is mush: held at a half
        {"scale=2", 1.f},     // never larger than the window
        {"scale=fast", 1.f},  // malformed: left as it was
        {"scale=", 1.f},
        {"scale=nan", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        GraphicsQuality q;
        q.apply(c.list);
        EXPECT_FLOAT_EQ(q.renderScale, c.scale);
    }
}
