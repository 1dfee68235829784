// The frame plan as data: a small street (a chase camera, two mirrors and
// a mini map over a few models) planned for a few set-ups, and what comes
// out: the views, what each of them draws, which kept views are redrawn,
// the shadow view and the passes. No window, no GL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/frame_plan.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shader_variant.h"

using namespace engine;

namespace {

struct Street {
    World world;
    Camera* chase = nullptr;
    Camera* mirrorL = nullptr;
    Camera* mirrorR = nullptr;
    Camera* miniMap = nullptr;
    Object* bus = nullptr;
    Object* behind = nullptr;  // out of the chase camera's sight
    Object* glass = nullptr;
    std::vector<DrawItem> items;

    Street() {
        auto camera = [this](const char* name, Vec3 at, Vec3 lookAt, Viewport vp, int depth) {
            Object& o = world.create(name);
            o.setPosition(at);
            const Vec3 d = glm::normalize(lookAt - at);
            o.setRotation(glm::quatLookAtLH(d, std::abs(d.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0}));
            auto& c = o.add<Camera>();
            c.viewport = vp;
            c.depth = depth;
            return &c;
        };
        chase = camera("Chase", {0, 3, -10}, {0, 1, 10}, {}, 0);
        chase->isMain = true;
        mirrorL = camera("MirrorL", {-1, 2, 0}, {-1, 2, -20}, {0.02f, 0.8f, 0.2f, 0.15f}, 1);
        mirrorR = camera("MirrorR", {1, 2, 0}, {1, 2, -20}, {0.78f, 0.8f, 0.2f, 0.15f}, 1);
        mirrorL->mirrored = mirrorR->mirrored = true;
        miniMap = camera("MiniMap", {0, 80, 0}, {0, 0, 0.01f}, {0.4f, 0.8f, 0.2f, 0.2f}, 2);
        miniMap->refreshInterval = 4;
        auto model = [this](const char* name, Vec3 at, Vec3 size, MaterialRef mat) {
            Object& o = world.create(name);
            o.setPosition(at);
            auto& mr = o.add<MeshRenderer>();
            mr.size = size;
            mr.material = std::move(mat);
            return &o;
        };
        bus = model("Bus", {0, 1.5f, 5}, {2.5f, 3, 10}, makeMaterial("Paint", colors::white));
        auto asphalt = makeMaterial("Asphalt", Color::rgb(60, 60, 60));
        asphalt->texture = SurfaceTexture::Asphalt;
        model("Road", {0, 0, 20}, {8, 0.02f, 60}, asphalt);
        behind = model("Behind", {0, 1, -60}, {2, 2, 2}, makeMaterial("Box", colors::red));
        auto window = makeMaterial("Glass", Color{0.2f, 0.3f, 0.4f, 0.5f});
        glass = model("Glass", {0, 2, 12}, {2, 1, 0.1f}, window);
    }

    PlanInputs inputs(uint64_t frame = 0) {
        items = gatherDrawItems(world);
        PlanInputs in;
        for (Camera* c : world.findComponents<Camera>())
            if (c->isActiveAndEnabled()) in.cameras.push_back(c);
        in.items = &items;
        in.light = &world.system<Lighting>();
        in.width = 1280, in.height = 720;
        in.frame = frame;
        return in;
    }

    // The objects a view's runs draw.
    std::set<const Object*> drawn(const std::vector<DrawRun>& runs) const {
        std::set<const Object*> out;
        for (const DrawRun& r : runs)
            for (uint32_t i : r.items) out.insert(&items[i].renderer->object());
        return out;
    }
};

const ViewPlan* viewOf(const FramePlan& p, const Camera* c) {
    for (const ViewPlan& v : p.views)
        if (v.camera == c) return &v;
    return nullptr;
}

}  // namespace

TEST(FramePlan, DrivingViewsAreInDepthOrderWithTheirOwnCullLists) {
    Street s;
    const FramePlan p = planFrame(s.inputs());
    ASSERT_EQ(p.views.size(), 4u);
    EXPECT_EQ(p.views.front().camera, s.chase);
    EXPECT_EQ(p.views.back().camera, s.miniMap);
    const ViewPlan& chase = *viewOf(p, s.chase);
    EXPECT_EQ(chase.w, 1280);
    EXPECT_EQ(chase.h, 720);
    // The box behind the bus is left out ahead, but the mirrors see it.
    const auto ahead = s.drawn(chase.opaque);
    EXPECT_TRUE(ahead.count(s.bus));
    EXPECT_FALSE(ahead.count(s.behind));
    EXPECT_TRUE(s.drawn(viewOf(p, s.mirrorL)->opaque).count(s.behind));
    // Glass is drawn after the opaque models, and only there.
    EXPECT_TRUE(s.drawn(chase.transparent).count(s.glass));
    EXPECT_FALSE(ahead.count(s.glass));
    // The first view covers the frame, so nothing clears it first.
    EXPECT_FALSE(p.clearTarget);
}

TEST(FramePlan, RunsAreSplitByShaderVariant) {
    Street s;
    const FramePlan p = planFrame(s.inputs());
    std::set<int> variants;
    for (const DrawRun& r : viewOf(p, s.chase)->opaque) {
        variants.insert(r.variant);
        // Every run holds items of one mesh and one variant.
        for (uint32_t i : r.items)
            EXPECT_EQ(shaderVariantOf(s.items[i].renderer->material.get(), true, true), r.variant);
    }
    EXPECT_TRUE(variants.count(kTextured | kShadowed));  // the road
    EXPECT_TRUE(variants.count(kShadowed));              // the plain bus
}

TEST(FramePlan, KeptViewsAreRedrawnWhenDueAndReusedInBetween) {
    Street s;
    std::unordered_set<const Camera*> pictured;
    PlanInputs in = s.inputs(0);
    in.quality.mirrorRefresh = 2;
    in.pictured = &pictured;
    // No picture yet: every kept view is drawn at once.
    FramePlan first = planFrame(in);
    for (const Camera* c : {s.mirrorL, s.mirrorR, s.miniMap}) {
        EXPECT_TRUE(viewOf(first, c)->kept);
        EXPECT_TRUE(viewOf(first, c)->redraw);
    }
    EXPECT_FALSE(viewOf(first, s.chase)->kept);
    EXPECT_TRUE(first.runs(Pass::KeptViews));
    pictured = {s.mirrorL, s.mirrorR, s.miniMap};
    // With pictures, the two mirrors take turns and the mini map waits its four frames.
    int mirrorDraws = 0, mapDraws = 0;
    for (uint64_t f = 1; f <= 8; ++f) {
        in.frame = f;
        const FramePlan p = planFrame(in);
        const bool l = viewOf(p, s.mirrorL)->redraw, r = viewOf(p, s.mirrorR)->redraw;
        EXPECT_NE(l, r) << "frame " << f;
        mirrorDraws += l + r;
        mapDraws += viewOf(p, s.miniMap)->redraw;
        // A view not redrawn carries no cull list of its own.
        if (!l) {
            EXPECT_TRUE(viewOf(p, s.mirrorL)->opaque.empty());
        }
    }
    EXPECT_EQ(mirrorDraws, 8);
    EXPECT_EQ(mapDraws, 2);
    // Without frames for them, every view is drawn each frame.
    in.keptViewsAvailable = false;
    const FramePlan p = planFrame(in);
    EXPECT_TRUE(std::none_of(p.views.begin(), p.views.end(), [](const ViewPlan& v) { return v.kept || !v.redraw; }));
    EXPECT_FALSE(p.runs(Pass::KeptViews));
}

TEST(FramePlan, TheShadowIsRedrawnOnlyWhenACasterMoves) {
    Street s;
    PlanInputs in = s.inputs();
    const FramePlan first = planFrame(in);
    ASSERT_TRUE(first.shadow.on);
    EXPECT_TRUE(first.runs(Pass::Shadow));
    // The flat road throws no shadow; the glass neither.
    const auto casters = s.drawn(first.shadow.still);
    EXPECT_TRUE(casters.count(s.bus));
    EXPECT_FALSE(casters.count(s.glass));
    // Without a memory of past frames nothing is left to the moving map.
    EXPECT_TRUE(first.shadow.moving.empty());
    in.lastShadowKey = first.shadow.key, in.lastStillShadowKey = first.shadow.stillKey;
    const FramePlan still = planFrame(in);
    EXPECT_FALSE(still.shadow.redraw);
    EXPECT_FALSE(still.runs(Pass::Shadow));
    s.bus->setPosition({0.5f, 1.5f, 5});
    PlanInputs moved = s.inputs();
    moved.lastShadowKey = first.shadow.key, moved.lastStillShadowKey = first.shadow.stillKey;
    EXPECT_TRUE(planFrame(moved).runs(Pass::Shadow));
}

// Frame after frame with the shadow's memory, as the renderer plans them:
// the still map is drawn again only when its window or one of its casters
// moves; a caster on the move is drawn each frame over a copy of it, and
// taken back in once it has stood still a while.
TEST(FramePlan, MovingCastersAreDrawnOverAStillMapKeptBetweenFrames) {
    Street s;
    Object* house = nullptr;
    {
        Object& o = s.world.create("House");
        o.setPosition({12, 4, 15});
        auto& mr = o.add<MeshRenderer>();
        mr.size = {8, 8, 8};
        mr.material = makeMaterial("Brick", colors::red);
        house = &o;
    }
    ShadowMemory memory;
    uint64_t frame = 100, lastKey = 0, lastStill = 0;
    auto plan = [&] {
        PlanInputs in = s.inputs(frame++);
        in.shadowMemory = &memory;
        in.lastShadowKey = lastKey, in.lastStillShadowKey = lastStill;
        FramePlan p = planFrame(in);
        if (p.runs(Pass::Shadow)) lastKey = p.shadow.key, lastStill = p.shadow.stillKey;
        return p;
    };
    auto moveBus = [&](float z) { s.bus->setPosition({0, 1.5f, z}); };
    struct Step {
        const char* label;
        std::function<void()> change;
        bool redrawStill, redraw, busMoving;
    };
    const Step steps[] = {
        {"the first frame draws everything into the still map", [] {}, true, true, false},
        {"nothing moved: no shadow pass", [] {}, false, false, false},
        {"the bus moves off: the still map once more without it", [&] { moveBus(5.5f); }, true, true, true},
        {"the bus drives on: only the moving map", [&] { moveBus(6.f); }, false, true, true},
        {"the bus waits: the moving map is kept", [] {}, false, false, true},
        {"the camera moves a few metres: the window stays", [&] { s.chase->object().setPosition({0, 3, -6}); }, false, false, true},
        {"the camera goes past the window: it moves", [&] { s.chase->object().setPosition({0, 3, 10}); }, true, true, true},
        {"the house is moved: the still map again", [&] { house->setPosition({12, 4, 16}); }, true, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        const FramePlan p = plan();
        EXPECT_EQ(p.shadow.redrawStill, step.redrawStill);
        EXPECT_EQ(p.shadow.redraw, step.redraw);
        EXPECT_EQ(p.runs(Pass::Shadow), step.redraw);
        EXPECT_EQ(s.drawn(p.shadow.moving).count(s.bus) > 0, step.busMoving);
        EXPECT_EQ(s.drawn(p.shadow.still).count(s.bus) > 0, !step.busMoving);
        // Every caster is in one map or the other.
        EXPECT_TRUE(s.drawn(p.shadow.still).count(house) + s.drawn(p.shadow.moving).count(house) == 1);
    }
    // Once they have stood still a while, the bus and the house go back into
    // the still map, and then nothing is drawn.
    for (uint64_t f = 0; f < ShadowMemory::kSettleFrames; ++f) plan();
    const FramePlan settled = plan();
    EXPECT_TRUE(settled.shadow.moving.empty());
    EXPECT_TRUE(s.drawn(settled.shadow.still).count(s.bus));
    EXPECT_FALSE(plan().runs(Pass::Shadow));
}

TEST(FramePlan, PassesForEachSetUp) {
    struct Case {
        const char* label;
        bool cameras = true;
        bool uiCovers = false;
        bool fxaa = true;
        bool shadows = true;
        float scale = 1.f;
        bool offscreenAvailable = true;
        std::vector<Pass> passes;
        size_t views;
        int frameWidth;
        float veil = 0.f;  // the UI's shade over the whole window
    };
    const Case cases[] = {
        {"driving", true, false, true, true, 1.f, true, {Pass::Shadow, Pass::Main, Pass::Post, Pass::Ui}, 4, 1280},
        {"no antialiasing: straight into the window", true, false, false, true, 1.f, true, {Pass::Shadow, Pass::Main, Pass::Ui}, 4, 1280},
        {"no shadows", true, false, true, false, 1.f, true, {Pass::Main, Pass::Post, Pass::Ui}, 4, 1280},
        {"scaled down: offscreen even without antialiasing", true, false, false, false, 0.7f, true, {Pass::Main, Pass::Post, Pass::Ui}, 4, 896},
        {"a panel over the whole window", true, true, true, true, 1.f, true, {Pass::Main, Pass::Ui}, 0, 1280},
        {"a menu without a 3D view", false, false, true, true, 1.f, true, {Pass::Main, Pass::Ui}, 0, 1280},
        {"the offscreen frame failed", true, false, true, true, 0.7f, false, {Pass::Shadow, Pass::Main, Pass::Ui}, 4, 1280},
        {"under a dialog's shade: drawn smaller, scaled up", true, false, true, true, 1.f, true,
         {Pass::Shadow, Pass::Main, Pass::Post, Pass::Ui}, 4, 896, 0.59f},
        {"under a shade without antialiasing", true, false, false, true, 1.f, true,
         {Pass::Shadow, Pass::Main, Pass::Post, Pass::Ui}, 4, 896, 0.59f},
        {"a light shade leaves it as it is", true, false, true, true, 1.f, true,
         {Pass::Shadow, Pass::Main, Pass::Post, Pass::Ui}, 4, 1280, 0.3f},
        {"a smaller frame asked for stays as small", true, false, true, true, 0.5f, true,
         {Pass::Shadow, Pass::Main, Pass::Post, Pass::Ui}, 4, 640, 0.59f},
        {"under a shade the frame failed: as it is", true, false, true, true, 1.f, false,
         {Pass::Shadow, Pass::Main, Pass::Ui}, 4, 1280, 0.59f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Street s;
        PlanInputs in = s.inputs();
        if (!c.cameras) in.cameras.clear();
        in.uiCoversScreen = c.uiCovers;
        in.quality.fxaa = c.fxaa;
        in.quality.shadows = c.shadows;
        in.quality.renderScale = c.scale;
        in.offscreenAvailable = c.offscreenAvailable;
        in.uiVeil = c.veil;
        in.keptViewsAvailable = false;  // kept views have a case of their own
        const FramePlan p = planFrame(in);
        EXPECT_EQ(p.passes, c.passes);
        EXPECT_EQ(p.views.size(), c.views);
        EXPECT_EQ(p.frameWidth, c.frameWidth);
        EXPECT_EQ(p.offscreen, std::find(c.passes.begin(), c.passes.end(), Pass::Post) != c.passes.end());
        if (c.views == 0) {
            EXPECT_TRUE(p.clearTarget);
        }
        // Views are laid out in the frame they are drawn into.
        if (const ViewPlan* map = viewOf(p, s.miniMap)) {
            EXPECT_EQ(map->x, static_cast<int>(0.4f * static_cast<float>(c.frameWidth)));
        }
    }
}

// Behind a dialog's shade the view is drawn about as many rows high at
// every window size, never under half nor over 0.7 of the window.
TEST(FramePlan, UnderADialogsShadeTheFrameIsAboutFiveHundredRowsHigh) {
    struct Case {
        int width, height;
        int frameWidth, frameHeight;
    };
    const Case cases[] = {{640, 360, 448, 252}, {1280, 720, 896, 504}, {1920, 1080, 960, 540}, {3840, 2160, 1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Street s;
        PlanInputs in = s.inputs();
        in.width = c.width, in.height = c.height;
        in.uiVeil = 0.59f;
        const FramePlan p = planFrame(in);
        EXPECT_EQ(p.frameWidth, c.frameWidth);
        EXPECT_EQ(p.frameHeight, c.frameHeight);
        EXPECT_TRUE(p.runs(Pass::Post));
    }
}

// Wherever the light's window goes, a point of the world falls on the same
// place within a texel of the map: still shadows do not crawl as it moves.
TEST(FramePlan, TheLightsWindowMovesInWholeTexels) {
    const Lighting light;
    const float extent = 40.f;
    const int size = 1024;
    const Vec4 point{3.3f, 1.7f, -8.1f, 1.f};
    const Mat4 home = lightViewProjection({0, 0, 0}, light, extent, size);
    const Vec3 centres[] = {{2, 0, 0}, {0, 0, 2}, {10, 0, -6}, {-34, 0, 118}, {250, 0, 4}};
    for (const Vec3& c : centres) {
        SCOPED_TRACE(c.x + c.z);
        const Mat4 moved = lightViewProjection(c, light, extent, size);
        for (int axis = 0; axis < 2; ++axis) {
            // Clip space spans the map's width in 2: texels are size / 2 to the unit.
            const float shift = ((moved * point)[axis] - (home * point)[axis]) * static_cast<float>(size) / 2.f;
            EXPECT_NEAR(shift, std::round(shift), 0.02f);
        }
        // And the window is where it was asked to be, within a texel.
        const Vec4 middle = moved * Vec4(c, 1.f);
        EXPECT_LT(std::abs(middle.x), 2.f / size);
        EXPECT_LT(std::abs(middle.y), 2.f / size);
    }
}

// The squares of the moving map a caster can write: every corner of its box,
// seen from the light, lies inside its square (so putting the squares back
// restores all it drew); a caster outside the map gives none, one at its
// edge is cut to it, and a posed skin, which its box does not hold, none at all.
TEST(FramePlan, AMovingCastersFootprintHoldsAllItCanDraw) {
    const Lighting light;
    const int size = 1024;
    const Mat4 lightVp = lightViewProjection({0, 0, 0}, light, 40.f, size);
    struct Case {
        const char* what;
        Vec3 at, size;
        float turn;  // about the vertical, degrees
        bool inMap;
    };
    const Case cases[] = {
        {"a car in the middle", {0, 0.7f, 0}, {1.8f, 1.4f, 4.2f}, 0.f, true},
        {"a bus turned a little", {12, 1.5f, -7}, {2.5f, 3.f, 12.f}, 23.f, true},
        {"a lorry across the map's edge", {39, 2.f, 0}, {2.5f, 4.f, 16.f}, 90.f, true},
        {"a car far outside", {400, 0.7f, 300}, {1.8f, 1.4f, 4.2f}, 0.f, false},
    };
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& o = world.create(c.what);
        o.setPosition(c.at);
        o.setRotation(glm::angleAxis(glm::radians(c.turn), Vec3{0, 1, 0}));
        o.add<MeshRenderer>().size = c.size;
        const std::vector<DrawItem> items = gatherDrawItems(world);
        const auto it = std::find_if(items.begin(), items.end(), [&](const DrawItem& d) { return &d.renderer->object() == &o; });
        ASSERT_NE(it, items.end());
        const auto area = shadowFootprints(items, {static_cast<uint32_t>(it - items.begin())}, lightVp, size);
        ASSERT_TRUE(area.has_value());
        ASSERT_EQ(area->size(), c.inMap ? 1u : 0u);
        if (!c.inMap) continue;
        const PixelRect r = area->front();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size && r.y + r.h <= size);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
            const Vec4 clip = lightVp * (it->model * Vec4(local, 1.f));
            const float tx = (clip.x * 0.5f + 0.5f) * size, ty = (clip.y * 0.5f + 0.5f) * size;
            if (tx < 0 || ty < 0 || tx > size || ty > size) continue;  // off the map: never drawn
            EXPECT_TRUE(tx > r.x && tx < r.x + r.w && ty > r.y && ty < r.y + r.h) << corner << ": " << tx << "," << ty;
        }
        o.destroy();
    }
    // A posed skin.
    Object& walker = world.create("Walker");
    auto& mr = walker.add<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->joints = {{0, 0, 0, 0}};
    mesh->boundsMin = Vec3{-0.3f, 0.f, -0.3f}, mesh->boundsMax = Vec3{0.3f, 1.8f, 0.3f};
    mr.geometry = mesh;
    mr.joints = {Mat4(1.f)};
    const std::vector<DrawItem> items = gatherDrawItems(world);
    std::vector<uint32_t> all(items.size());
    for (uint32_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_FALSE(shadowFootprints(items, all, lightVp, size).has_value());
}

// Opaque UI over part of the window: the views drawn into the frame leave
// out what it hides, drawn in by a margin for the filters that read the next
// pixels, in the frame's own pixels; small buttons and kept pictures are left alone.
TEST(FramePlan, OpaquePanelsHideTheirPartOfTheViews) {
    struct Case {
        const char* label;
        PixelRect cover;
        float scale;
        std::vector<PixelRect> chase, mirror;
    };
    const Case cases[] = {
        {"a panel", {100, 100, 400, 200}, 1.f, {{102, 102, 396, 196}}, {}},
        {"the same panel, the 3D view drawn at half size", {100, 100, 400, 200}, 0.5f, {{52, 52, 196, 96}}, {}},
        {"a button too small to be worth a clear", {600, 300, 34, 34}, 1.f, {}, {}},
        {"a bar along the top edge, over a mirror", {-50, 600, 300, 200}, 1.f, {{0, 602, 248, 118}}, {{25, 602, 223, 82}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Street s;
        PlanInputs in = s.inputs();
        in.quality.renderScale = c.scale;
        in.uiCover = {c.cover};
        const FramePlan p = planFrame(in);
        // The chase view also leaves out the views drawn over it, after what the UI hides.
        std::vector<PixelRect> chase = c.chase;
        for (const ViewPlan& v : p.views)
            if (v.inset) chase.push_back({v.x, v.y, v.w, v.h});
        EXPECT_EQ(viewOf(p, s.chase)->hidden, chase);
        EXPECT_EQ(viewOf(p, s.mirrorL)->hidden, c.mirror);
        ASSERT_TRUE(viewOf(p, s.miniMap)->kept);
        EXPECT_TRUE(viewOf(p, s.miniMap)->hidden.empty()) << "a kept picture is copied in whole";
    }
}

// A stage where nothing moves (the garage's fixed view) is drawn once: while
// everything the main pass would draw is as it was, the 3D frame keeps its
// picture and the main pass is left out. Anything that changes brings it back.
TEST(FramePlan, AStillPictureIsDrawnOnce) {
    auto plan = [](Street& s, uint64_t last, auto&& change) {
        PlanInputs in = s.inputs();
        in.keptViewsAvailable = false;  // every view drawn into the frame
        in.lastStillKey = last;
        change(in);
        return planFrame(in);
    };
    const auto same = [](PlanInputs&) {};
    Street s;
    const FramePlan first = plan(s, 0, same);
    ASSERT_NE(first.stillKey, 0u);
    EXPECT_TRUE(first.runs(Pass::Main));
    const FramePlan again = plan(s, first.stillKey, same);
    EXPECT_EQ(again.stillKey, first.stillKey);
    EXPECT_FALSE(again.runs(Pass::Main));
    EXPECT_TRUE(again.runs(Pass::Post)) << "the kept picture is still brought into the window";

    struct Case {
        const char* label;
        std::function<void(Street&, PlanInputs&)> change;
    };
    const Case changes[] = {
        {"the bus moves", [](Street& st, PlanInputs&) { st.bus->setPosition({0.5f, 1.5f, 5}); }},
        {"the camera turns", [](Street& st, PlanInputs&) { st.chase->object().setEulerAngles({0.f, 3.f, 0.f}); }},
        {"a colour is painted", [](Street& st, PlanInputs&) { st.bus->get<MeshRenderer>()->material->color = colors::red; }},
        {"a panel opens over the view", [](Street&, PlanInputs& in) { in.uiCover = {{100, 100, 400, 300}}; }},
        {"the light changes", [](Street& st, PlanInputs&) { st.world.system<Lighting>().ambient = colors::white; }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.label);
        Street t;
        const uint64_t key = plan(t, 0, same).stillKey;
        const FramePlan changed = plan(t, key, [&](PlanInputs& in) {
            c.change(t, in);
            // What changed on the objects is read when the items are gathered.
            t.items = gatherDrawItems(t.world);
        });
        EXPECT_NE(changed.stillKey, key);
        EXPECT_TRUE(changed.runs(Pass::Main));
    }

    struct Never {
        const char* label;
        std::function<void(Street&, PlanInputs&)> setUp;
    };
    const Never never[] = {
        {"drawn straight into the window", [](Street&, PlanInputs& in) { in.quality.fxaa = false; }},
        {"with a kept view copied in", [](Street&, PlanInputs& in) { in.keptViewsAvailable = true; }},
        {"under a sky that drifts", [](Street& st, PlanInputs&) { st.world.system<Lighting>().skyZenith = Color::rgb(64, 120, 200); }},
    };
    for (const Never& n : never) {
        SCOPED_TRACE(n.label);
        Street t;
        const auto setUp = [&](PlanInputs& in) { n.setUp(t, in); };
        const FramePlan p = plan(t, 0, setUp);
        EXPECT_EQ(p.stillKey, 0u);
        EXPECT_TRUE(plan(t, p.stillKey, setUp).runs(Pass::Main));
    }
}

// A part with a coarse mesh: each view draws the fine one up close and the
// coarse one once all of the part is past the nearer of the part's own
// switch and the view's (the mirrors, the mini map); its shadow follows the
// main view's choice.
TEST(FramePlan, APartSwitchesToItsCoarseMeshByDistanceAndView) {
    auto mesh = [](float half) {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{{-half, 0, -half}, {0, 1, 0}}, {{half, 0, -half}, {0, 1, 0}}, {{0, 0, half}, {0, 1, 0}}};
        m->indices = {0, 1, 2};
        m->boundsMin = {-half, 0, -half}, m->boundsMax = {half, 0, half};
        return shareMesh(std::move(m));
    };
    const MeshRef fine = mesh(1.f), coarse = mesh(1.001f);
    ASSERT_NE(fine->id, coarse->id);
    struct Case {
        float ahead;        // metres in front of the chase camera's eye
        float viewSwitch;   // the chase camera's own switch
        bool wantsCoarse;
    } const cases[] = {
        {20.f, 1e9f, false},  // well inside the part's 40 m
        {39.f, 1e9f, false},  // its near edge still inside
        {45.f, 1e9f, true},   // all of it past 40 m
        {20.f, 10.f, true},   // a view that switches sooner
        {20.f, 0.f, true},    // a view that never draws the fine one
    };
    for (const Case& c : cases) {
        Street s;
        s.chase->coarseBeyond = c.viewSwitch;
        Object& o = s.world.create("Verge");
        o.setPosition(s.chase->object().position() + Vec3{0, -3, c.ahead});
        auto& mr = o.add<MeshRenderer>();
        mr.geometry = fine, mr.coarse = coarse, mr.coarseBeyond = 40.f;
        mr.material = makeMaterial("Grass", Color::rgb(90, 150, 70));
        const FramePlan p = planFrame(s.inputs());
        int drawnWith = -1;
        for (const DrawRun& r : viewOf(p, s.chase)->opaque)
            for (uint32_t i : r.items)
                if (s.items[i].renderer == &mr) drawnWith = r.mesh - kMeshes;
        EXPECT_EQ(drawnWith, static_cast<int>((c.wantsCoarse ? coarse : fine)->id)) << c.ahead << " m, view " << c.viewSwitch;
        // Its shadow is thrown with the mesh the main view draws it with.
        int castWith = -1;
        for (const auto* runs : {&p.shadow.still, &p.shadow.moving})
            for (const DrawRun& r : *runs)
                for (uint32_t i : r.items)
                    if (s.items[i].renderer == &mr) castWith = r.mesh - kMeshes;
        EXPECT_EQ(castWith, drawnWith) << c.ahead << " m, view " << c.viewSwitch;
    }
}

// Flat ground pieces (a road, the map-wide ground) are drawn after every
// model standing on them, whatever mesh either has, and the map-wide ground
// last: the depth test then spares what stands on them a second shading.
TEST(FramePlan, FlatGroundIsDrawnAfterWhatStandsOnItWhateverItsMesh) {
    Street s;
    // A made model (its mesh numbered after every primitive) beside the road,
    // and the grass under everything.
    auto tree = std::make_shared<Mesh>();
    tree->vertices = {{{-1, 0, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, -1}}, {{0, 5, 0}, {0, 0, -1}}};
    tree->indices = {0, 1, 2};
    tree->boundsMin = {-1, 0, 0}, tree->boundsMax = {1, 5, 0};
    Object& t = s.world.create("Tree");
    t.setPosition({6, 0, 30});
    auto& tr = t.add<MeshRenderer>();
    tr.geometry = shareMesh(std::move(tree));
    tr.material = makeMaterial("Leaves", Color::rgb(60, 130, 60));
    Object& g = s.world.create("Ground");
    g.setPosition({0, -0.05f, 100});
    auto& gr = g.add<MeshRenderer>();
    gr.size = {700, 0.1f, 1800};
    gr.material = makeMaterial("Grass", Color::rgb(90, 150, 70));
    const FramePlan p = planFrame(s.inputs());
    std::map<std::string, size_t> at;  // each object's run, in drawing order
    const auto& runs = viewOf(p, s.chase)->opaque;
    for (size_t k = 0; k < runs.size(); ++k)
        for (uint32_t i : runs[k].items) at[s.items[i].renderer->object().name()] = k;
    ASSERT_TRUE(at.count("Bus") && at.count("Tree") && at.count("Road") && at.count("Ground"));
    EXPECT_LT(at["Bus"], at["Road"]);
    EXPECT_LT(at["Tree"], at["Road"]);
    EXPECT_LT(at["Road"], at["Ground"]);
}

// Each view's standing runs go nearest first whatever their mesh or variant
// (a near made model ahead of a far box, which the mesh order alone would
// put first), so what they hide is not shaded; the flat ground stays last.
TEST(FramePlan, StandingRunsAreDrawnNearestFirst) {
    Street s;
    auto sign = std::make_shared<Mesh>();
    sign->vertices = {{{-1, 0, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, -1}}, {{0, 2, 0}, {0, 0, -1}}};
    sign->indices = {0, 1, 2};
    sign->boundsMin = {-1, 0, 0}, sign->boundsMax = {1, 2, 0};
    Object& n = s.world.create("Sign");
    n.setPosition({3, 0, 0});
    auto& nr = n.add<MeshRenderer>();
    nr.geometry = shareMesh(std::move(sign));
    nr.material = makeMaterial("Paint", colors::white);
    Object& far = s.world.create("Tower");
    far.setPosition({0, 5, 80});
    auto& fr = far.add<MeshRenderer>();
    fr.size = {4, 10, 4};
    fr.material = makeMaterial("Brick", Color::rgb(150, 80, 60));
    const FramePlan p = planFrame(s.inputs());
    for (const ViewPlan& v : p.views) {
        const Vec3 eye = v.camera->object().position();
        float last = 0.f;
        bool ground = false;
        for (const DrawRun& r : v.opaque) {
            const DrawItem& nearest = s.items[r.items.front()];
            if (std::abs(nearest.model[1].y) < 0.2f) {
                ground = true;
                continue;
            }
            EXPECT_FALSE(ground) << v.camera->object().name() << ": a standing run after the ground";
            const float d = glm::length(nearest.centre - eye);
            EXPECT_GE(d, last) << v.camera->object().name() << ": " << nearest.renderer->object().name();
            last = d;
        }
    }
    std::map<std::string, size_t> at;
    const auto& runs = viewOf(p, s.chase)->opaque;
    for (size_t k = 0; k < runs.size(); ++k)
        for (uint32_t i : runs[k].items) at[s.items[i].renderer->object().name()] = k;
    ASSERT_TRUE(at.count("Sign") && at.count("Tower") && at.count("Road"));
    EXPECT_LT(at["Sign"], at["Tower"]);
    EXPECT_LT(at["Tower"], at["Road"]);
}

// Views over the chase view are drawn ahead of it and kept out of it; from
// an overlay that clears only depth on, every view stays where it was.
TEST(FramePlan, ViewsOverTheFirstAreDrawnAheadOfIt) {
    Street s;
    FramePlan p = planFrame(s.inputs());
    EXPECT_TRUE(viewOf(p, s.chase)->clearedAhead);
    EXPECT_FALSE(viewOf(p, s.chase)->inset);
    for (const Camera* c : {s.mirrorL, s.mirrorR, s.miniMap}) EXPECT_TRUE(viewOf(p, c)->inset);

    s.mirrorR->clearDepthOnly = true;
    p = planFrame(s.inputs());
    EXPECT_TRUE(viewOf(p, s.mirrorL)->inset);
    EXPECT_FALSE(viewOf(p, s.mirrorR)->inset);
    EXPECT_FALSE(viewOf(p, s.miniMap)->inset);

    s.chase->clearDepthOnly = true;
    p = planFrame(s.inputs());
    for (const ViewPlan& v : p.views) EXPECT_FALSE(v.inset || v.clearedAhead);
}

// The post pass writes every pixel outside the opaque panels once, and none
// under them.
TEST(FramePlan, ThePostPassLeavesOutWhatPanelsHide) {
    const std::vector<std::vector<PixelRect>> cases = {
        {},
        {{10, 10, 20, 10}},
        {{10, 10, 20, 10}, {20, 15, 30, 25}},            // overlapping
        {{0, 0, 64, 8}, {-5, 30, 75, 20}},               // touching and past the edges
        {{5, 5, 10, 10}, {40, 5, 10, 10}, {0, 0, 64, 64}},  // one over everything
    };
    constexpr int w = 64, h = 48;
    for (const auto& covers : cases) {
        std::vector<int> writes(w * h, 0);
        for (const PixelRect& r : uncoveredRects(w, h, covers))
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++writes[static_cast<size_t>(y * w + x)];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) {
                    return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                });
                ASSERT_EQ(writes[static_cast<size_t>(y * w + x)], hidden ? 0 : 1) << covers.size() << " covers, at " << x << "," << y;
            }
    }
}

// A closed stage: a camera looking down +z at a box 10 m away. The fog
// builds are used only where something the view draws reaches the fog.
TEST(FramePlan, AViewIsFoggedOnlyWhereWhatItDrawsReachesTheFog) {
    struct Case {
        const char* name;
        float fogStart;
        bool farBox;     // a box 150 m ahead
        bool farBehind;  // a box 150 m behind the camera: culled
        bool fogged;
    };
    const Case cases[] = {
        {"all of it nearer than the fog", 120.f, false, false, false},
        {"the near box reaches the fog", 5.f, false, false, true},
        {"a box seen past the fog's start", 120.f, true, false, true},
        {"a box past it but out of sight", 120.f, false, true, false},
    };
    for (const Case& c : cases) {
        World world;
        Object& eye = world.create("Eye");
        auto& cam = eye.add<Camera>();
        cam.isMain = true;
        auto box = [&world](const char* name, Vec3 at) {
            Object& o = world.create(name);
            o.setPosition(at);
            o.add<MeshRenderer>().size = Vec3{2.f};
        };
        box("Near", {0, 0, 10});
        if (c.farBox) box("Far", {0, 0, 150});
        if (c.farBehind) box("Behind", {0, 0, -150});
        world.system<Lighting>().fogStart = c.fogStart;
        world.system<Lighting>().fogEnd = 700.f;
        const std::vector<DrawItem> items = gatherDrawItems(world);
        PlanInputs in;
        in.cameras = {&cam};
        in.items = &items;
        in.light = &world.system<Lighting>();
        in.width = 640, in.height = 360;
        const FramePlan p = planFrame(in);
        ASSERT_EQ(p.views.size(), 1u) << c.name;
        EXPECT_EQ(p.views.front().fogged, c.fogged) << c.name;
    }
}
