#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/stand_in.h"
#include "engine/tween/tween.h"

using namespace engine;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::OutQuad, Ease::Linear, Ease::InQuad, Ease::OutBounce, Ease::InBounce, Ease::Flash,
                   Ease::InFlash, Ease::OutFlash}) {
        EXPECT_FLOAT_EQ(evaluate(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(evaluate(e, 1.f), 1.f) << static_cast<int>(e);
        for (float t = 0.05f; t < 1.f; t += 0.05f) {
            const float v = evaluate(e, t);
            // The curve may stray 0.01 beyond its ends between the two exact end points.
            EXPECT_GE(v, -0.01f);
            EXPECT_LE(v, 1.01f);
        }
    }
    // The bounce curves actually bounce: out-bounce dips after its first landing.
    EXPECT_GT(evaluate(Ease::OutBounce, 0.36f), evaluate(Ease::OutBounce, 0.5f));
}

// The tween lasts 0.6 s, or 36 frames: 30 frames (0.5 s) fall short of it and 40 go past it. With
// a time scale of 0.0001 the same 40 frames advance it by less than 0.0001 s, so it has barely
// begun and must not call back.
TEST(Tween, ScaleReachesItsEndOnTimeAndCallsBackOnce) {
    for (float scale : {1.f, 0.0001f}) {
        World w;
        auto& o = w.create("frame");
        o.setLocalScale(0.f);
        int done = 0;
        w.time().timeScale = scale;
        tween::scale(o, 1.f, 0.6f).setEase(Ease::OutBounce).onComplete([&] { ++done; });
        for (int i = 0; i < 30; ++i) w.frame(1.f / 60);
        if (scale == 1.f) {
            EXPECT_LT(o.localScale().x, 1.f);
        }
        for (int i = 0; i < 10; ++i) w.frame(1.f / 60);
        if (scale == 1.f) {
            EXPECT_FLOAT_EQ(o.localScale().x, 1.f);
            EXPECT_EQ(done, 1);
        } else {
            EXPECT_LT(o.localScale().x, 0.01f);
            EXPECT_EQ(done, 0);
        }
    }
}

TEST(Tween, SideBySideTweensAndADeadTargetStopsQuietly) {
    World w;
    auto& o = w.create("label");
    bool moved = false;
    tween::scale(o, 2.f, 0.5f);
    tween::moveY(o, 430.f, 1.f).onComplete([&] { moved = true; });
    // 31 frames are about 0.52 s: past the end of the 0.5 s scale, and about half way through the
    // 1 s move.
    for (int i = 0; i < 31; ++i) w.frame(1.f / 60);
    EXPECT_FLOAT_EQ(o.localScale().y, 2.f);
    EXPECT_GT(o.position().y, 0.f);
    EXPECT_FALSE(moved);
    o.destroy();
    // These frames would carry the move past its end, so a callback that outlived the target would
    // show here.
    for (int i = 0; i < 60; ++i) w.frame(1.f / 60);
    EXPECT_FALSE(moved);
    EXPECT_EQ(w.system<TweenSystem>().running(), 0u);
}

TEST(StandIn, GivesWayForGoodOnceTheOneItStandsForShows) {
    World w;
    auto& group = w.create("stop");
    auto& crowd = group.createChild("crowd");
    auto& waiting = group.createChild("waiting");
    waiting.add<StandIn>().replacedBy = crowd;
    crowd.setActive(false);
    w.frame(1.f / 60);
    EXPECT_TRUE(waiting.activeSelf());  // nobody has come yet
    crowd.setActive(true);
    w.frame(1.f / 60);
    EXPECT_FALSE(waiting.activeSelf());
    crowd.setActive(false);  // the crowd has walked aboard
    w.frame(1.f / 60);
    EXPECT_FALSE(waiting.activeSelf());
}
