#pragma once
// The frame plan: everything the renderer decides before it touches the
// GPU, as plain data. Which views are drawn and where, what each of them
// sees (its cull list, sorted into runs), which kept views are redrawn and
// which show their last picture, the shadow view and whether its map must be
// drawn again, and the passes that will run. The passes (gl_renderer.cpp)
// only carry it out, so the decisions can be tested without a window.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/culling.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/shadow_casters.h"

namespace engine {

class Camera;
struct Lighting;

constexpr int kPrimitiveShapes = 5;
/// Meshes the renderer holds: each primitive shape, flat and smooth.
constexpr int kMeshes = kPrimitiveShapes * 2;

/// Items drawn with one mesh and one shader variant, in draw order.
/// `first` is where the GPU side put their instances (set when packed).
struct DrawRun {
    int mesh = 0;
    uint8_t variant = 0;
    std::vector<uint32_t> items;  // indices into the frame's draw items
    size_t first = 0;
};

struct ViewPlan {
    const Camera* camera = nullptr;
    /// Viewport in the 3D frame's pixels (origin bottom left).
    int x = 0, y = 0, w = 0, h = 0;
    Mat4 viewProj{1.f};
    /// Its cull list: opaque runs near to far, then transparent ones far to near.
    std::vector<DrawRun> opaque, transparent;
    /// Drawn into a picture of its own that is kept between redraws.
    bool kept = false;
    /// Drawn this frame; a kept view that is not due shows its last picture.
    bool redraw = true;
    bool sky = false;
    /// Something it draws reaches past where the fog starts. When nothing
    /// does, the fog would add nothing anywhere, and its models are drawn
    /// with builds that leave the per-pixel fog out (a closed stage).
    bool fogged = true;
    /// Parts of its viewport (the 3D frame's pixels) that opaque UI hides,
    /// or the insets drawn over it: their depth is set nearest first, so
    /// nothing is shaded there.
    std::vector<PixelRect> hidden;
    /// Lies over the first view (a mirror, the mini map): drawn before it,
    /// its rectangle one of the first view's hidden parts.
    bool inset = false;
    /// Cleared ahead of the insets drawn on it, so not again when drawn.
    bool clearedAhead = false;
};

struct ShadowPlan {
    bool on = false;
    Mat4 lightViewProj{1.f};
    /// Casters that stand still, drawn into a map of their own that is kept
    /// while none of them moves and the light's window stays put...
    std::vector<DrawRun> still;
    /// ...and the ones that move, drawn each frame over a copy of it (none:
    /// the views read the still map itself).
    std::vector<DrawRun> moving;
    /// Fingerprints of the light's window with the still casters, and of
    /// that with the moving ones too: a map is drawn again only when its
    /// fingerprint changes.
    uint64_t stillKey = 0, key = 0;
    bool redrawStill = false;
    bool redraw = false;
    /// The moving map's texels the moving casters can write (shadowFootprints);
    /// none when one of them cannot be bounded.
    std::vector<PixelRect> movingArea;
    bool movingBounded = true;
};

/// The fixed order the passes run in; a plan lists the ones it needs.
enum class Pass : uint8_t { Shadow, KeptViews, Main, Post, Ui };
constexpr int kPasses = 5;

struct FramePlan {
    int width = 0, height = 0;            // the window
    int frameWidth = 0, frameHeight = 0;  // the 3D view's own frame (render scale)
    /// The 3D view goes into a frame of its own, brought into the window
    /// (smoothed, scaled up) by the post pass.
    bool offscreen = false;
    /// Nothing covers the whole target first, so the main pass clears it.
    bool clearTarget = true;
    std::vector<ViewPlan> views;  // in drawing order
    /// The window's pixels the post pass writes: all but those opaque UI
    /// panels hide.
    std::vector<PixelRect> postArea;
    ShadowPlan shadow;
    /// A fingerprint of everything the main pass would draw (views, what they
    /// see, the light, the shadow); 0 when its picture cannot be kept (drawn
    /// straight into the window, with kept views copied in, or with something
    /// that moves by itself: the sky, a posed skin). The same as the last one
    /// drawn: the 3D frame still holds the picture and the main pass is left out.
    uint64_t stillKey = 0;
    std::vector<Pass> passes;

    bool runs(Pass p) const;
};

/// What the plan is made from. `quality` is what the machine gives (the
/// requested quality less any pass that could not run).
struct PlanInputs {
    std::vector<const Camera*> cameras;  // active ones, any order
    const std::vector<DrawItem>* items = nullptr;
    const Lighting* light = nullptr;
    GraphicsQuality quality;
    int width = 0, height = 0;
    uint64_t frame = 0;
    /// False for a window opened without a depth buffer: the 3D view must go offscreen.
    bool windowHasDepth = true;
    /// The 3D view's frame can be made (false after a framebuffer failure).
    bool offscreenAvailable = true;
    /// Kept views' own frames can be made.
    bool keptViewsAvailable = true;
    /// An opaque UI panel covers the whole window: no 3D view is worth drawing.
    bool uiCoversScreen = false;
    /// How much of the 3D the UI's shade over the whole window takes away
    /// (GlUiPass::veil): a dialog's dim veil.
    float uiVeil = 0.f;
    /// The window's pixels that opaque UI will cover (whole pixels, origin
    /// bottom left): no 3D there is ever seen.
    std::vector<PixelRect> uiCover;
    /// Kept views that already have a picture.
    const std::unordered_set<const Camera*>* pictured = nullptr;
    /// The fingerprints of the shadow maps as last drawn.
    uint64_t lastShadowKey = 0, lastStillShadowKey = 0;
    /// What the shadow remembers between frames (none: every caster is
    /// drawn each frame, the window follows the camera on its 2 m grid).
    ShadowMemory* shadowMemory = nullptr;
    /// The still key of the picture the 3D frame holds (0: none).
    uint64_t lastStillKey = 0;
};

/// Under a shade that takes away at least this much, the 3D behind a
/// dialog is drawn smaller and scaled up: about kVeiledRows rows high, at
/// 0.5 to 0.7 of the window's size. Dimmed that far, a thin line drawn with
/// that many rows reads as whole, and the softer edges do not show.
constexpr float kVeiledAt = 0.5f;
constexpr float kVeiledRows = 540.f;
float veiledScale(int windowHeight);

FramePlan planFrame(const PlanInputs& in);

/// Whether any item of the runs reaches farther than `fogStart` from `eye`
/// (by its bounding sphere): only then can the fog show on it.
bool reachesFog(const std::vector<DrawItem>& items, const std::vector<DrawRun>& opaque,
                const std::vector<DrawRun>& transparent, const Vec3& eye, float fogStart);

/// The pixels of a w x h rectangle outside every one of `covers`, as
/// rectangles that do not overlap (bands from the bottom up).
std::vector<PixelRect> uncoveredRects(int w, int h, const std::vector<PixelRect>& covers);

/// The texels of a map of `mapSize` that each of `casters` can cover seen
/// through `lightViewProj`: its bounding sphere's square, a texel more each
/// side, within the map (casters wholly outside give none). Nothing
/// (nullopt) when one of them is a posed skin, which its bounds do not hold.
std::optional<std::vector<PixelRect>> shadowFootprints(const std::vector<DrawItem>& items, const std::vector<uint32_t>& casters,
                                                       const Mat4& lightViewProj, int mapSize);

/// The light's view: an orthographic box around `centre` (on the ground),
/// snapped to whole texels of a map of `mapSize` so shadows do not crawl.
Mat4 lightViewProjection(const Vec3& centre, const Lighting& light, float extent, int mapSize);

}  // namespace engine
