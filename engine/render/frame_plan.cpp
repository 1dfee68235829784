#include "engine/render/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/fingerprint.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/refresh_schedule.h"
#include "engine/render/shader_variant.h"

namespace engine {
namespace {

const Material* materialOf(const DrawItem& item) { return item.renderer ? item.renderer->material.get() : nullptr; }

int meshOf(const DrawItem& item, const CullView* view) {
    // A made model's mesh comes after the primitives, by its own number.
    if (item.renderer && item.renderer->geometry) {
        const MeshRef& m = view ? meshFor(item, *view) : item.renderer->geometry;
        return kMeshes + static_cast<int>(m->id);
    }
    const Material* mat = materialOf(item);
    const int shape = item.renderer ? static_cast<int>(item.renderer->mesh) : 0;
    return shape * 2 + (mat && mat->smooth ? 1 : 0);
}

// A skinned mesh with its pose: drawn bent, one item a run (each has its own joints).
bool skinnedItem(const DrawItem& item) {
    return item.renderer && item.renderer->geometry && !item.renderer->geometry->joints.empty() && !item.renderer->joints.empty();
}

bool transparentItem(const DrawItem& item) {
    const Material* mat = materialOf(item);
    return mat && mat->color.a < 0.999f;
}

bool coversFrame(const Viewport& v, int w, int h) {
    return static_cast<int>(v.x * w) <= 0 && static_cast<int>(v.y * h) <= 0 && static_cast<int>(v.w * w) >= w &&
           static_cast<int>(v.h * h) >= h;
}

// (sort key, item) lists, one per variant x transparent x mesh met, in
// that order (made models' meshes are many, and most are not in view): the
// runs of one variant follow each other, so each view switches programs
// once a variant rather than at every other run.
using Buckets = std::map<uint64_t, std::vector<std::pair<float, uint32_t>>>;
constexpr int kMeshBits = 32;

// Buckets of flat ground pieces are numbered from here on (and the
// map-wide ground's from twice this), so they sort after all others.
constexpr uint64_t kLaterBuckets = uint64_t{1} << 40;

uint64_t bucketOf(int mesh, bool transparent, uint8_t variant) {
    return ((static_cast<uint64_t>(variant) * 2 + (transparent ? 1 : 0)) << kMeshBits) | static_cast<uint32_t>(mesh);
}

// Throws a shadow worth drawing.
bool throwsShadow(const DrawItem& it) {
    const Material* mat = materialOf(it);
    // Flat paving and paint would only shadow themselves.
    const float height = std::abs(it.model[0].y) + std::abs(it.model[1].y) + std::abs(it.model[2].y);
    // Nor do parts smaller than a hand (lamps, rims, mirrors).
    if (transparentItem(it) || height < 0.35f || it.radius < 0.3f || (mat && mat->unlit)) return false;
    return !it.renderer || it.renderer->castsShadow;
}

// A view's opaque runs from `first` on, each shader variant's nearest
// first (the bus the camera follows, then what stands nearer along the
// street), so that what they hide fails the depth test before it is
// shaded: in a mirror, the bus's own side ahead of the street behind it.
// The variants stay in one block each (one program switch a variant: in
// the order of every run, near to far, as many switches again saved no
// more than a thousandth of the fragments). The flat ground keeps its
// place after them all, in its own order. Each run's nearness: its ground
// class and its nearest item's squared distance.
void nearestRunsFirst(std::vector<DrawRun>& opaque, size_t first, const std::vector<std::pair<uint64_t, float>>& nearness) {
    std::vector<size_t> order(opaque.size() - first);
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (nearness[a].first != nearness[b].first) return nearness[a].first < nearness[b].first;
        if (nearness[a].first != 0) return false;
        const uint8_t va = opaque[first + a].variant, vb = opaque[first + b].variant;
        return va != vb ? va < vb : nearness[a].second < nearness[b].second;
    });
    std::vector<DrawRun> sorted;
    sorted.reserve(order.size());
    for (size_t k : order) sorted.push_back(std::move(opaque[first + k]));
    std::move(sorted.begin(), sorted.end(), opaque.begin() + static_cast<std::ptrdiff_t>(first));
}

// Sorts the given items (all of them when `only` is null) that a view sees
// into runs. `casters` puts them all in the one depth-only variant; their
// meshes are the ones `meshView` would draw (fine ones without it).
void sortIntoRuns(const std::vector<DrawItem>& items, const std::vector<uint32_t>* only, const CullView* view, const Vec3& eye,
                  bool casters, const GraphicsQuality& q, bool shadowsOn, std::vector<DrawRun>& opaque,
                  std::vector<DrawRun>& transparent, const CullView* meshView = nullptr) {
    Buckets buckets;
    const size_t n = only ? only->size() : items.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = only ? (*only)[k] : k;
        const DrawItem& it = items[i];
        if (view && !isVisible(it, *view)) continue;
        const bool glass = transparentItem(it);
        const Material* mat = materialOf(it);
        const Vec3 d = it.centre - eye;
        // Flat ground pieces (roads, slabs, grass) go after the models
        // standing on them: they hide nothing, and much of them is hidden.
        // The map-wide ground under them all comes last of all.
        const bool flat = it.model[0].y * it.model[0].y + it.model[1].y * it.model[1].y + it.model[2].y * it.model[2].y < 0.04f;
        // Their runs come after every other run, whatever their mesh.
        const uint64_t later = flat ? (it.radius > 150.f ? 2 : 1) : 0;
        const uint8_t variant = casters ? 0 : shaderVariantOf(mat, q.textures, shadowsOn, skinnedItem(it));
        buckets[later * kLaterBuckets + bucketOf(meshOf(it, casters ? meshView : view), glass, variant)].push_back(
            {glm::dot(d, d), static_cast<uint32_t>(i)});
    }
    // Each opaque run's ground class (0 standing, 1 flat, 2 map-wide) and
    // its nearest item's squared distance from the eye.
    const size_t firstOpaque = opaque.size();
    std::vector<std::pair<uint64_t, float>> nearness;
    for (auto& [order, list] : buckets) {
        const uint64_t key = order % kLaterBuckets;
        const int m = static_cast<int>(key & 0xffffffffu);
        const int t = static_cast<int>((key >> kMeshBits) % 2);
        const int v = static_cast<int>((key >> kMeshBits) / 2);
        // Near models first, so the depth test spares the software
        // rasteriser from shading what they hide; glass far to near.
        if (t == 0) std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        else std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (v & kSkinned) {
            for (const auto& entry : list) {
                (t == 0 ? opaque : transparent).push_back(DrawRun{m, static_cast<uint8_t>(v), {entry.second}, 0});
                if (t == 0) nearness.emplace_back(order / kLaterBuckets, entry.first);
            }
            continue;
        }
        DrawRun run{m, static_cast<uint8_t>(v), {}, 0};
        run.items.reserve(list.size());
        for (const auto& entry : list) run.items.push_back(entry.second);
        if (t == 0) nearness.emplace_back(order / kLaterBuckets, list.front().first);
        (t == 0 ? opaque : transparent).push_back(std::move(run));
    }
    if (!casters) nearestRunsFirst(opaque, firstOpaque, nearness);
}

uint64_t mixed(uint64_t h, const void* data, size_t n) {
    Fingerprint f{h};
    f.mix(data, n);
    return f.h;
}

// The shadow view: which casters go into the still map and which are drawn
// each frame, and whether either map must be drawn again.
void planShadow(const PlanInputs& in, const std::vector<DrawItem>& items, const Camera& main, const Lighting& light, ShadowPlan& sh) {
    const GraphicsQuality& q = in.quality;
    ShadowMemory* memory = in.shadowMemory;
    Vec3 ahead = main.object().forward();
    ahead.y = 0.f;
    if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
    const Vec3 eye = main.object().position();
    Vec3 centre;
    if (memory) {
        centre = memory->windowCentre(eye, ahead, q.shadowExtent);
    } else {
        const Vec3 c = eye + ahead * (q.shadowExtent * 0.5f);
        centre = {std::round(c.x / 2.f) * 2.f, 0.f, std::round(c.z / 2.f) * 2.f};
    }
    sh.on = true;
    sh.lightViewProj = lightViewProjection(centre, light, q.shadowExtent, q.shadowMapSize);
    CullView lv;
    lv.frustum = Frustum::fromViewProjection(sh.lightViewProj);
    // Small parts drop out of the shadow as they do from the view, counted
    // from the window's middle so the window's casters stay as they are.
    lv.eye = memory ? centre : eye;
    std::vector<uint32_t> casters;
    for (uint32_t i = 0; i < items.size(); ++i)
        if (throwsShadow(items[i]) && isVisible(items[i], lv)) casters.push_back(i);

    const uint64_t window = mixed(Fingerprint{}.h ^ static_cast<uint64_t>(q.shadowMapSize), &sh.lightViewProj[0][0], sizeof(float) * 16);
    std::vector<uint64_t> looks(casters.size());
    for (size_t k = 0; k < casters.size(); ++k) looks[k] = casterLook(meshOf(items[casters[k]], nullptr), items[casters[k]]);
    if (memory) {
        // The still map as planned last time holds while its window and
        // every one of its casters are as they were.
        size_t intact = 0, settledOutside = 0;
        bool broken = false;
        for (size_t k = 0; k < casters.size(); ++k) {
            const MeshRenderer* r = items[casters[k]].renderer;
            broken |= memory->see(r, looks[k], in.frame);
            if (memory->inStill(r, looks[k])) ++intact;
            else if (memory->settled(r, in.frame)) ++settledOutside;
        }
        broken |= intact != memory->stillCount();
        // Casters that have come to rest are taken in once they are a
        // quarter of the window's: a moment's stop does not redraw it.
        const bool gather = settledOutside > 0 && settledOutside * 4 >= casters.size();
        const bool newWindow = memory->stillWindow() != window;
        if (broken || gather || newWindow) {
            memory->beginStill(window);
            for (size_t k = 0; k < casters.size(); ++k)
                if (memory->settled(items[casters[k]].renderer, in.frame)) memory->join(items[casters[k]].renderer);
        }
        memory->prune(in.frame);
    }
    // Without a memory every caster is still. The fingerprints are
    // order-free sums of the casters' looks: the same casters, however the
    // world lists them, give the same fingerprint.
    std::vector<uint32_t> still, moving;
    uint64_t stillSum = 0, movingSum = 0;
    for (size_t k = 0; k < casters.size(); ++k) {
        const bool isStill = !memory || memory->inStill(items[casters[k]].renderer, looks[k]);
        (isStill ? still : moving).push_back(casters[k]);
        (isStill ? stillSum : movingSum) += looks[k];
    }
    sh.stillKey = mixed(window, &stillSum, sizeof stillSum);
    sh.key = mixed(sh.stillKey, &movingSum, sizeof movingSum);
    sh.redrawStill = sh.stillKey != in.lastStillShadowKey;
    sh.redraw = sh.redrawStill || sh.key != in.lastShadowKey;
    // A caster throws its shadow with the mesh the main view draws it with:
    // a far tree or car with its coarse one, as it stands there.
    CullView seen;
    seen.eye = eye;
    seen.coarseBeyond = main.coarseBeyond;
    if (auto area = shadowFootprints(items, moving, sh.lightViewProj, q.shadowMapSize)) sh.movingArea = std::move(*area);
    else sh.movingBounded = false;
    std::vector<DrawRun> unused;
    sortIntoRuns(items, &still, nullptr, lv.eye, true, q, false, sh.still, unused, &seen);
    sortIntoRuns(items, &moving, nullptr, lv.eye, true, q, false, sh.moving, unused, &seen);
}

// Everything the main pass reads for a plan whose picture can be kept, or 0.
uint64_t stillKeyOf(const FramePlan& plan, const std::vector<DrawItem>& items, const Lighting& light, const GraphicsQuality& q) {
    if (!plan.offscreen || plan.views.empty()) return 0;
    Fingerprint f;
    f.add(plan.frameWidth), f.add(plan.frameHeight), f.add(plan.clearTarget);
    f.add(q.filmic), f.add(q.textures), f.add(q.shadows), f.add(q.shadowMapSize);
    f.add(plan.shadow.on ? plan.shadow.key : 0ull);
    f.add(light.towardsLight), f.add(light.light), f.add(light.ambient), f.add(light.fogStart), f.add(light.fogEnd);
    for (const ViewPlan& v : plan.views) {
        if (v.kept || v.sky) return 0;
        const Camera& cam = *v.camera;
        f.add(v.camera), f.add(v.x), f.add(v.y), f.add(v.w), f.add(v.h), f.add(v.viewProj);
        f.add(cam.object().position()), f.add(cam.clearColor), f.add(cam.clearDepthOnly);
        for (const PixelRect& r : v.hidden) f.add(r);
        for (const auto* runs : {&v.opaque, &v.transparent}) {
            for (const DrawRun& r : *runs) {
                if (r.variant & kSkinned) return 0;
                f.add(r.mesh), f.add(r.variant);
                for (uint32_t i : r.items) {
                    const DrawItem& it = items[i];
                    f.add(it.model);
                    if (const Material* m = materialOf(it)) {
                        f.add(m->color), f.add(m->emissive), f.add(m->unlit), f.add(m->smooth), f.add(m->texture);
                    }
                }
            }
        }
    }
    return f.h == 0 ? 1 : f.h;
}

// What of a view the UI hides, in the 3D frame's pixels: each covering
// rectangle scaled to the frame and drawn in by a margin, since the
// antialiasing filter and the upscale read the pixels next to the ones they
// fill. Small ones are left out: they would save little and cost a clear.
std::vector<PixelRect> hiddenParts(const ViewPlan& v, const std::vector<PixelRect>& cover, float sx, float sy) {
    constexpr int kMargin = 2, kSmallest = 32;
    std::vector<PixelRect> out;
    for (const PixelRect& c : cover) {
        const int x0 = std::max(v.x, static_cast<int>(std::ceil(static_cast<float>(c.x) * sx)) + kMargin);
        const int y0 = std::max(v.y, static_cast<int>(std::ceil(static_cast<float>(c.y) * sy)) + kMargin);
        const int x1 = std::min(v.x + v.w, static_cast<int>(std::floor(static_cast<float>(c.x + c.w) * sx)) - kMargin);
        const int y1 = std::min(v.y + v.h, static_cast<int>(std::floor(static_cast<float>(c.y + c.h) * sy)) - kMargin);
        if (x1 - x0 >= kSmallest && y1 - y0 >= kSmallest) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

}  // namespace

std::vector<PixelRect> uncoveredRects(int w, int h, const std::vector<PixelRect>& covers) {
    std::vector<int> ys{0, h};
    for (const PixelRect& c : covers) ys.insert(ys.end(), {std::clamp(c.y, 0, h), std::clamp(c.y + c.h, 0, h)});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<PixelRect> out;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<int, int>> spans;
        for (const PixelRect& c : covers)
            if (c.y <= y0 && c.y + c.h >= y1 && c.w > 0) spans.emplace_back(std::clamp(c.x, 0, w), std::clamp(c.x + c.w, 0, w));
        std::sort(spans.begin(), spans.end());
        int x = 0;
        auto gap = [&](int x0, int x1) {
            if (x1 <= x0) return;
            // The same gap as in the band below grows that rectangle.
            for (PixelRect& r : out)
                if (r.x == x0 && r.w == x1 - x0 && r.y + r.h == y0) return void(r.h = y1 - r.y);
            out.push_back({x0, y0, x1 - x0, y1 - y0});
        };
        for (const auto& [a, b] : spans) {
            gap(x, a);
            x = std::max(x, b);
        }
        gap(x, w);
    }
    return out;
}

std::optional<std::vector<PixelRect>> shadowFootprints(const std::vector<DrawItem>& items, const std::vector<uint32_t>& casters,
                                                       const Mat4& lightViewProj, int mapSize) {
    // Texels a world metre spans along the map's two axes (the light's view
    // is orthographic: the same everywhere).
    const float size = static_cast<float>(mapSize);
    const float perX = glm::length(Vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0])) * 0.5f * size;
    const float perY = glm::length(Vec3(lightViewProj[0][1], lightViewProj[1][1], lightViewProj[2][1])) * 0.5f * size;
    std::vector<PixelRect> out;
    out.reserve(casters.size());
    for (uint32_t i : casters) {
        const DrawItem& it = items[i];
        if (skinnedItem(it)) return std::nullopt;
        const Vec4 c = lightViewProj * Vec4(it.centre, 1.f);
        const float tx = (c.x / c.w * 0.5f + 0.5f) * size, ty = (c.y / c.w * 0.5f + 0.5f) * size;
        const float rx = it.radius * perX, ry = it.radius * perY;
        const int x0 = std::max(0, static_cast<int>(std::floor(tx - rx)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(ty - ry)) - 1);
        const int x1 = std::min(mapSize, static_cast<int>(std::ceil(tx + rx)) + 1);
        const int y1 = std::min(mapSize, static_cast<int>(std::ceil(ty + ry)) + 1);
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

bool FramePlan::runs(Pass p) const { return std::find(passes.begin(), passes.end(), p) != passes.end(); }

Mat4 lightViewProjection(const Vec3& centre, const Lighting& light, float extent, int mapSize) {
    const Vec3 towards = glm::normalize(light.towardsLight);
    const Vec3 up = std::abs(towards.y) > 0.99f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
    // The light's axes through the world's origin, so that texels lie on
    // one grid over the whole world: wherever the window goes, a still
    // edge falls on the same texels and does not crawl.
    const Mat4 axes = glm::lookAtRH(towards * 150.f, Vec3{0.f}, up);
    const float texel = 2.f * extent / static_cast<float>(std::max(mapSize, 1));
    const Vec4 c = axes * Vec4(centre, 1.f);
    const Mat4 view = glm::translate(Mat4(1.f), Vec3{-std::round(c.x / texel) * texel, -std::round(c.y / texel) * texel, -150.f - c.z}) * axes;
    return glm::orthoRH_NO(-extent, extent, -extent, extent, 1.f, 300.f) * view;
}

bool reachesFog(const std::vector<DrawItem>& items, const std::vector<DrawRun>& opaque,
                const std::vector<DrawRun>& transparent, const Vec3& eye, float fogStart) {
    for (const std::vector<DrawRun>* runs : {&opaque, &transparent})
        for (const DrawRun& r : *runs)
            for (uint32_t i : r.items) {
                const DrawItem& it = items[i];
                if (glm::length(it.centre - eye) + it.radius > fogStart) return true;
            }
    return false;
}

float veiledScale(int windowHeight) {
    return std::clamp(kVeiledRows / static_cast<float>(std::max(windowHeight, 1)), 0.5f, 0.7f);
}

FramePlan planFrame(const PlanInputs& in) {
    static const std::vector<DrawItem> kNoItems;
    static const Lighting kDefaultLight;
    const std::vector<DrawItem>& items = in.items ? *in.items : kNoItems;
    const Lighting& light = in.light ? *in.light : kDefaultLight;
    const GraphicsQuality& q = in.quality;
    FramePlan plan;
    plan.width = in.width, plan.height = in.height;

    std::vector<const Camera*> cameras = in.uiCoversScreen ? std::vector<const Camera*>{} : in.cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The 3D view goes offscreen for the post pass when something needs it.
    float scale = std::clamp(q.renderScale, 0.5f, 1.f);
    if (in.uiVeil >= kVeiledAt) scale = std::min(scale, veiledScale(in.height));
    const bool wantsOffscreen = (q.fxaa && q.msaaSamples == 0) || !in.windowHasDepth || scale < 1.f;
    plan.offscreen = !cameras.empty() && wantsOffscreen && in.offscreenAvailable;
    const float s = plan.offscreen ? scale : 1.f;
    plan.frameWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(in.width) * s)));
    plan.frameHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(in.height) * s)));
    const int fw = plan.frameWidth, fh = plan.frameHeight;

    // The shadow follows the main camera (else the widest view).
    const Camera* main = nullptr;
    for (const Camera* c : cameras)
        if (c->isMain) main = c;
    if (!main && !cameras.empty())
        main = *std::max_element(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            return a->viewport.w * a->viewport.h < b->viewport.w * b->viewport.h;
        });
    const bool shadowsOn = q.shadows && main != nullptr;

    int phase = 0;
    for (const Camera* cam : cameras) {
        ViewPlan v;
        v.camera = cam;
        v.x = static_cast<int>(cam->viewport.x * fw), v.y = static_cast<int>(cam->viewport.y * fh);
        v.w = static_cast<int>(cam->viewport.w * fw), v.h = static_cast<int>(cam->viewport.h * fh);
        if (v.w <= 0 || v.h <= 0) continue;
        const int interval = cam->mirrored ? std::max(cam->refreshInterval, q.mirrorRefresh) : cam->refreshInterval;
        if (interval > 1 && in.keptViewsAvailable) {
            v.kept = true;
            const bool hasPicture = in.pictured && in.pictured->count(cam) > 0;
            v.redraw = refreshDue(in.frame, interval, phase++, hasPicture);
        }
        const float aspect = static_cast<float>(v.w) / static_cast<float>(v.h);
        Mat4 proj = cappedProjection(*cam, aspect, light.fogEnd);
        if (cam->mirrored) proj = glm::scale(Mat4(1.f), Vec3{-1.f, 1.f, 1.f}) * proj;
        v.viewProj = proj * cam->view();
        v.sky = q.sky && light.skyZenith.a > 0.f && !cam->clearDepthOnly;
        if (v.redraw) {
            const CullView cull = cullViewOf(*cam, aspect, light.fogEnd, v.h);
            sortIntoRuns(items, nullptr, q.culling ? &cull : nullptr, cull.eye, false, q, shadowsOn, v.opaque, v.transparent);
            v.fogged = reachesFog(items, v.opaque, v.transparent, cull.eye, light.fogStart);
        }
        if (!v.kept) v.hidden = hiddenParts(v, in.uiCover, static_cast<float>(fw) / static_cast<float>(std::max(in.width, 1)),
                                            static_cast<float>(fh) / static_cast<float>(std::max(in.height, 1)));
        plan.views.push_back(std::move(v));
    }
    // Opaque views wholly over the first one go ahead of it. An overlay
    // that clears only depth, or a view reaching outside the first, keeps
    // itself and every later view where they were, so what lies over what
    // stays as it was.
    if (!plan.views.empty() && !plan.views.front().camera->clearDepthOnly && !plan.views.front().kept) {
        ViewPlan& base = plan.views.front();
        for (size_t i = 1; i < plan.views.size(); ++i) {
            ViewPlan& v = plan.views[i];
            const bool inside = v.x >= base.x && v.y >= base.y && v.x + v.w <= base.x + base.w && v.y + v.h <= base.y + base.h;
            if (v.camera->clearDepthOnly || !inside) break;
            v.inset = base.clearedAhead = true;
            base.hidden.push_back({v.x, v.y, v.w, v.h});
        }
    }
    // A first view over the whole frame clears it anyway.
    if (!cameras.empty()) {
        const Camera& first = *cameras.front();
        plan.clearTarget = first.clearDepthOnly || first.refreshInterval > 1 || !coversFrame(first.viewport, fw, fh);
    }

    if (shadowsOn && !plan.views.empty()) planShadow(in, items, *main, light, plan.shadow);

    if (plan.offscreen && !in.uiCover.empty()) plan.postArea = uncoveredRects(in.width, in.height, in.uiCover);
    plan.stillKey = stillKeyOf(plan, items, light, q);
    const bool still = plan.stillKey != 0 && plan.stillKey == in.lastStillKey;
    const bool keptRedraws = std::any_of(plan.views.begin(), plan.views.end(), [](const ViewPlan& v) { return v.kept && v.redraw; });
    if (plan.shadow.on && plan.shadow.redraw) plan.passes.push_back(Pass::Shadow);
    if (keptRedraws) plan.passes.push_back(Pass::KeptViews);
    if (!still) plan.passes.push_back(Pass::Main);
    if (plan.offscreen) plan.passes.push_back(Pass::Post);
    plan.passes.push_back(Pass::Ui);
    return plan;
}

}  // namespace engine
