// A clip played on a model's joints: keys at 0 and 1 s turning a knee by
// 90 degrees and lifting the hips; the pose between keys, the loop and the
// hold at the end.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/model_animator.h"

using namespace engine;

namespace {

// The channels name their node by its index here, 0 for the hips and 1 for the knee, so the order
// of the nodes matters to them.
std::shared_ptr<Model> kneeModel() {
    auto m = std::make_shared<Model>();
    m->nodes.resize(2);
    m->nodes[0].name = "Hips";
    m->nodes[1].name = "Knee";
    ModelAnimation bend{"Bend", 1.f, {}};
    // A quaternion holds the sine and cosine of half the angle: for 90 degrees the last key is
    // about (0.707, 0, 0, 0.707), a turn about x.
    const float h = glm::radians(90.f) / 2;
    bend.channels.push_back({1, AnimationChannel::Path::Rotation, {0.f, 1.f}, {{0, 0, 0, 1}, {std::sin(h), 0, 0, std::cos(h)}}});
    bend.channels.push_back({0, AnimationChannel::Path::Translation, {0.f, 1.f}, {{0, 1, 0, 0}, {0, 2, 0, 0}}});
    m->animations.push_back(bend);
    return m;
}

// The members initialise in the order they are declared, each from the one before, so world has to
// stay first.
struct Rig {
    World world;
    Object* hips = &world.create("Hips");
    Object* knee = &hips->createChild("Knee");
    ModelAnimator& anim = hips->add<ModelAnimator>();
    Rig() {
        anim.model = kneeModel();
        anim.nodes = {Ref<Object>(*hips), Ref<Object>(*knee)};
    }
    void run(float seconds) {
        // The half rounds to the nearest whole frame: 1.25 s is 75 frames, and a product just
        // under 75 would otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.frame(1.f / 60.f);
    }
    float kneeAngle() const { return glm::degrees(glm::angle(knee->localRotation())); }
};

TEST(ModelAnimator, PosesBetweenKeysLoopsAndHolds) {
    struct Case {
        const char* label;
        bool loop;
        float after;  // seconds played
        float knee;   // degrees
        float hipsY;
    };
    // At 1.25 s the looping clip is 0.25 s into its second round: 90 * 0.25 = 22.5 degrees. The 0
    // s row runs no frame, so it checks the pose that play itself leaves.
    const Case cases[] = {
        {"start", true, 0.f, 0.f, 1.f},
        {"half way", true, 0.5f, 45.f, 1.5f},
        {"looped round", true, 1.25f, 22.5f, 1.25f},
        {"held at the end", false, 1.5f, 90.f, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig;
        ASSERT_TRUE(rig.anim.play("Bend", c.loop));
        rig.run(c.after);
        EXPECT_NEAR(rig.kneeAngle(), c.knee, 1.f);
        EXPECT_NEAR(rig.hips->localPosition().y, c.hipsY, 0.02f);
    }
}

TEST(ModelAnimator, AnUnknownClipLeavesThePoseAlone) {
    Rig rig;
    rig.knee->setLocalEulerAngles({10.f, 0.f, 0.f});
    EXPECT_FALSE(rig.anim.play("Dance"));
    rig.run(0.5f);
    EXPECT_NEAR(rig.kneeAngle(), 10.f, 0.01f);
    EXPECT_EQ(rig.anim.playing(), "");
}

}  // namespace
