// The frame, top to bottom. First the plan (frame_plan.h): what is drawn,
// decided without the GPU, and the instances packed for it (`prepare`, work
// the window does while the driver still draws the last frame). Then the
// passes (`draw`), always in this order, each one only when the plan lists it:
//   shadow      the light's depth maps: the still casters' when their window or one
//               of them moved, the moving ones over a copy of it when they moved
//   kept views  mirrors and the mini map into pictures of their own, when due
//   main        every view into the 3D frame (kept ones copied in), unless
//               the frame still holds the very same picture
//   post        the 3D frame into the window: smoothed, or scaled up
//   UI          the canvases' draw list over it all
// A pass whose resources the driver cannot make says so once and is left
// out of every later plan; `actualQuality` tells what that leaves.
#include "engine/render/gl_renderer.h"

#include <SDL.h>
#include <array>
#include <chrono>
#include "engine/core/sdl_library.h"
#include <epoxy/gl.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_kept_views.h"
#include "engine/render/gl_post_pass.h"
#include "engine/render/gl_scene.h"
#include "engine/render/gl_shadow_pass.h"
#include "engine/render/gl_ui_pass.h"
#include "engine/render/lighting.h"

namespace engine {

struct GlRenderer::Impl {
    GraphicsQuality requested;
    GlScene scene;
    ShadowPass shadow;
    ShadowMemory shadowMemory;
    KeptViews kept;
    PostPass post;
    GlUiPass ui;
    // A window opened for the post pass has no depth buffer of its own.
    bool windowHasDepth = true;
    int frameW = 0, frameH = 0;
    uint64_t frame = 0;
    // The still key of the picture in the 3D frame (frame_plan.h).
    uint64_t lastStillKey = 0;
    FrameCounters counters;
    std::vector<DrawItem> items;
    std::string passesDrawn;
    int keptRedrawn = 0;
    std::array<float, kPasses> passMs{};

    explicit Impl(const GraphicsQuality& q) : requested(q) {
        GLint depthBits = 0;
        // Asked of the window system: WebGL answers no attachment query on
        // the window's own buffers.
        sdl().SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
        windowHasDepth = depthBits > 0;
    }

    GraphicsQuality actual() const {
        GraphicsQuality q = requested;
        if (shadow.failed()) q.shadows = false;
        if (kept.failed()) q.mirrorRefresh = 1;
        if (post.failed()) q.fxaa = false, q.renderScale = 1.f;
        if (q.renderScale < 1.f) q.fxaa = false;  // the filtered upscale smooths instead
        return q;
    }

    FramePlan plan(World& world, const std::vector<const Camera*>& cameras, int w, int h) {
        PlanInputs in;
        in.cameras = cameras;
        in.items = &items;
        in.light = &world.system<Lighting>();
        in.quality = actual();
        in.quality.renderScale = post.failed() ? 1.f : requested.renderScale;
        in.width = w, in.height = h;
        in.frame = frame;
        in.windowHasDepth = windowHasDepth || post.failed();
        in.offscreenAvailable = !post.failed();
        in.keptViewsAvailable = !kept.failed();
        in.pictured = &kept.pictured();
        in.uiCoversScreen = ui.coversWindow(w, h);
        in.uiCover = ui.coverRects(w, h);
        in.uiVeil = ui.veil(w, h);
        in.lastShadowKey = shadow.lastKey();
        in.lastStillShadowKey = shadow.lastStillKey();
        in.shadowMemory = &shadowMemory;
        in.lastStillKey = lastStillKey;
        return planFrame(in);
    }

    // The resources the plan's passes need; false when one could not be
    // made and the plan has to be made again without it.
    bool prepare(const FramePlan& p) {
        bool ok = true;
        if (p.shadow.on) ok &= shadow.prepare(requested.shadowMapSize);
        ok &= kept.prepare(p);
        if (p.offscreen) ok &= post.prepare(p);
        return ok;
    }

    // The plan of the frame `prepare` made, for `draw`.
    FramePlan planned;
    bool prepared = false;

    void prepare(World& world, int w, int h) {
        counters = {};
        frameW = w, frameH = h;
        // The UI's list first: a panel over the whole window leaves no 3D to draw.
        ui.build(world);
        const auto& live = world.system<CameraIndex>().inHierarchyOrder(world);
        std::vector<const Camera*> cameras(live.begin(), live.end());
        items = cameras.empty() || ui.coversWindow(w, h) ? std::vector<DrawItem>{} : gatherDrawItems(world);

        FramePlan p = plan(world, cameras, w, h);
        if (!prepare(p)) {
            p = plan(world, cameras, w, h);
            prepare(p);
        }
        scene.filmic = actual().filmic;
        scene.pack(p, items);
        planned = std::move(p);
        prepared = true;
    }

    void draw(World& world) {
        if (!prepared) return;
        prepared = false;
        const FramePlan& p = planned;
        const int w = frameW, h = frameH;
        const Lighting& light = world.system<Lighting>();
        const GLuint target = p.offscreen ? post.target() : 0;
        passesDrawn.clear();
        keptRedrawn = 0;
        for (Pass pass : p.passes) passesDrawn += "SKMPU"[static_cast<int>(pass)];
        if (p.runs(Pass::Shadow) && p.shadow.redrawStill) passesDrawn.front() = 's';
        for (const ViewPlan& v : p.views) keptRedrawn += v.kept && v.redraw ? 1 : 0;

        // The window's thread's time in each pass: the driver's set-up of it,
        // and any wait for what it reads to be drawn.
        passMs.fill(0.f);
        auto last = std::chrono::steady_clock::now();
        auto lap = [&](Pass pass) {
            const auto now = std::chrono::steady_clock::now();
            passMs[static_cast<size_t>(pass)] = std::chrono::duration<float, std::milli>(now - last).count();
            last = now;
        };
        if (p.runs(Pass::Shadow)) shadow.draw(p.shadow, scene, counters);
        lap(Pass::Shadow);
        const GLuint shadowMap = p.shadow.on ? shadow.map() : 0;
        if (p.runs(Pass::KeptViews)) kept.draw(p, scene, light, shadowMap, counters);
        lap(Pass::KeptViews);
        if (p.runs(Pass::Main)) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(0, 0, p.frameWidth, p.frameHeight);
            if (p.clearTarget) {
                glClearColor(0.f, 0.f, 0.f, 1.f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            auto draw = [&](const ViewPlan& v) {
                if (v.kept) kept.copyInto(v, target, scene, counters);
                else scene.drawView(v, light, target, false, shadowMap, p.shadow.lightViewProj, counters);
            };
            // Mirrors and the mini map first; the view under them then
            // skips their pixels.
            if (!p.views.empty() && p.views.front().clearedAhead) scene.clearView(p.views.front(), target, false);
            for (const ViewPlan& v : p.views)
                if (v.inset) draw(v);
            for (const ViewPlan& v : p.views)
                if (!v.inset) draw(v);
            lastStillKey = p.stillKey;
        }
        lap(Pass::Main);
        ++frame;
        if (p.runs(Pass::Post)) post.run(p, actual().fxaa, !p.runs(Pass::Main), counters);
        lap(Pass::Post);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        if (p.runs(Pass::Ui)) {
            counters.drawCalls += ui.draw(w, h);
            counters.triangles += ui.triangles();
        }
        // Handed to the driver now, so its threads draw while the window's
        // thread goes on to the next frame.
        glFlush();
        lap(Pass::Ui);
    }
};

GlRenderer::GlRenderer(const GraphicsQuality& quality) : impl_(std::make_unique<Impl>(quality)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) {
    impl_->prepare(world, width, height);
    impl_->draw(world);
}
void GlRenderer::prepare(World& world, int width, int height) { impl_->prepare(world, width, height); }
void GlRenderer::draw(World& world) { impl_->draw(world); }

std::vector<uint8_t> GlRenderer::readFrame(int& width, int& height) const {
    width = impl_->frameW, height = impl_->frameH;
    return readWindowPixels(width, height);
}

const GraphicsQuality& GlRenderer::quality() const { return impl_->requested; }
GraphicsQuality GlRenderer::actualQuality() const { return impl_->actual(); }
void GlRenderer::setQuality(const GraphicsQuality& quality) { impl_->requested = quality; }
int GlRenderer::drawCalls() const { return impl_->counters.drawCalls; }
int64_t GlRenderer::triangles() const { return impl_->counters.triangles; }
const std::string& GlRenderer::passesDrawn() const { return impl_->passesDrawn; }
int GlRenderer::keptRedrawn() const { return impl_->keptRedrawn; }
std::array<float, kPasses> GlRenderer::passMs() const { return impl_->passMs; }

}  // namespace engine
