// The passengers' looks: each of the six is one mesh bent by its skeleton,
// standing on its feet at rest and walking with them on the ground; at the
// door the step up plays over the last stretch and is done as the
// passenger boards, which happens where and when it did without it.
#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/level/boarding_step.h"
#include "game/level/crowd_walk.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/model_instance.h"
#include "engine/tween/model_animator.h"
#include "support/fresh_run.h"

namespace {

class PassengerLookTest : public FreshRunTest {};

// The lowest point of the posed mesh above the figure's origin.
float lowest(const engine::MeshRenderer& r, const engine::Object& figure) {
    const engine::Mat4 toFigure = glm::inverse(figure.worldMatrix()) * r.object().worldMatrix();
    float y = 1e9f;
    for (size_t i = 0; i < r.geometry->vertices.size(); ++i) {
        const engine::Mat4& joint = r.joints[r.geometry->joints[i][0]];
        y = std::min(y, (toFigure * joint * engine::Vec4(r.geometry->vertices[i].position, 1.f)).y);
    }
    return y;
}

TEST_F(PassengerLookTest, EachLookIsOneSkinnedMeshWithItsFeetOnTheGround) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("look " + std::to_string(k));
        const auto model = engine::requireModel("models/person_" + std::to_string(k) + ".glb");
        std::vector<engine::Object*> nodes;
        engine::Object& figure = engine::instantiateModel(world(), *model, nullptr, "Figure", {}, &nodes);
        const auto renderers = figure.getAllInChildren<engine::MeshRenderer>(true);
        ASSERT_EQ(renderers.size(), 1u);
        const engine::MeshRenderer& body = *renderers.front();
        ASSERT_FALSE(body.geometry->joints.empty());
        frames(1);
        ASSERT_FALSE(body.joints.empty());
        EXPECT_NEAR(lowest(body, figure), 0.f, 0.03f);
        auto& anim = figure.add<engine::ModelAnimator>();
        anim.model = model;
        for (engine::Object* n : nodes) anim.nodes.emplace_back(n);
        ASSERT_TRUE(anim.play("Walk"));
        float low = 1e9f, high = -1e9f;
        for (int f = 0; f < 60; ++f) {
            frames(1);
            const float y = lowest(body, figure);
            low = std::min(low, y), high = std::max(high, y);
        }
        // A foot is always down: never sunk, never both off the ground.
        EXPECT_GT(low, -0.06f);
        EXPECT_LT(high, 0.08f);
    }
}

struct Walked {
    float boardedAt = -1.f;  // seconds
    float stepFrom = -1.f;   // metres before boarding the step began
    float hipsAtBoarding = 0.f;
};

// A passenger walks 4 m towards the door's volume; with or without its look.
Walked walkToTheDoor(engine::World& world, bool look) {
    using engine::Object;
    const auto model = engine::requireModel("models/person_0.glb");
    Object& door = world.create("Door");
    door.setTag("Finish");
    door.setPosition({0.f, 0.f, 4.f});
    door.add<engine::Collider>(engine::Collider::box({3.f, 0.8f}, true));
    Object& p = world.create("Passenger");
    std::vector<Object*> nodes;
    engine::instantiateModel(world, *model, &p, "Figure", {}, &nodes);
    auto& anim = p.add<engine::ModelAnimator>();
    anim.model = model;
    for (Object* n : nodes) anim.nodes.emplace_back(n);
    anim.play("Walk");
    p.add<engine::Body>(engine::BodyDef{.fixedRotation = true});
    p.add<engine::Collider>(engine::Collider::circle(0.3f, true));
    p.add<game::CrowdWalk>();
    game::BoardingStep* step = nullptr;
    if (look) {
        step = &p.add<game::BoardingStep>();
        step->Door = door;
        step->Animator = anim;
    }
    Object* hips = nullptr;
    for (Object* n : nodes)
        if (n && n->name() == "Hips") hips = n;
    Walked w;
    float lastHips = 0.f;
    for (int f = 0; f < 600 && w.boardedAt < 0.f; ++f) {
        const float before = step ? step->toBoard() : 0.f;
        lastHips = hips->localPosition().y;
        world.frame(1.f / 60.f);
        if (step && w.stepFrom < 0.f && step->stepping()) w.stepFrom = before;
        if (!p.activeSelf()) w.boardedAt = static_cast<float>(f + 1) / 60.f;
    }
    w.hipsAtBoarding = lastHips;
    return w;
}

TEST_F(PassengerLookTest, TheStepUpPlaysAtTheDoorAndEndsAsThePassengerBoards) {
    const Walked plain = walkToTheDoor(world(), false);
    world_ = std::make_unique<engine::World>();
    const Walked stepping = walkToTheDoor(world(), true);
    ASSERT_GT(plain.boardedAt, 0.f);
    EXPECT_NEAR(stepping.boardedAt, plain.boardedAt, 1.f / 60.f + 1e-4f);  // the boarding as it was
    EXPECT_GT(stepping.stepFrom, 0.3f);
    EXPECT_LE(stepping.stepFrom, 0.8f + 1.f / 60.f);
    // Up on the step by then: the clip's last height of the hips.
    const auto model = engine::requireModel("models/person_0.glb");
    const engine::ModelAnimation* clip = model->findAnimation("StepUp");
    ASSERT_TRUE(clip);
    const int hips = model->findNode("Hips");
    float top = 0.f;
    for (const auto& ch : clip->channels)
        if (ch.node == hips && ch.path == engine::AnimationChannel::Path::Translation) top = ch.values.back().y;
    EXPECT_NEAR(stepping.hipsAtBoarding, top, 0.05f);
}

}  // namespace
