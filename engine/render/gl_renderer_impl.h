#pragma once
// The renderer's insides, shared by its source files: the GL objects it
// owns, the frame's instance data and batches, and the passes that draw
// them. gl_renderer.cpp holds meshes, batching and the per-camera passes;
// gl_shadow_pass.cpp the shadow map; gl_frames.cpp the kept views and the
// offscreen frame with its antialiasing pass.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_painter.h"

namespace engine {

struct Instance {
    float model[16];
    float color[4];
    float emissive[4];  // rgb glow, then 1 for unlit
    float texture;
};

constexpr int kShapes = 5;
constexpr int kMeshes = kShapes * 2;  // shape x smooth
constexpr int kTextureSize = 256;

// A run of instances of one mesh in the frame's instance buffer.
struct Batch {
    int mesh = 0;
    size_t first = 0;
    size_t count = 0;
};

// What one view draws: opaque batches front to back, then transparent ones.
struct ViewBatches {
    std::vector<Batch> opaque, transparent;
};

// The last picture of a view that is not redrawn every frame.
struct ViewCache {
    GLuint fbo = 0, tex = 0, depth = 0;
    int w = 0, h = 0;
    bool hasPicture = false;
    uint64_t seen = 0;  // frame it was last used on
};

struct GlRenderer::Impl {
    GraphicsQuality quality;
    GLuint program = 0, depthProgram = 0, skyProgram = 0, fxaaProgram = 0, copyProgram = 0;
    GLuint sceneFbo = 0, sceneTex = 0, sceneDepth = 0;
    // A window opened for the antialiasing pass has no depth buffer of its
    // own (the 3D view has one offscreen); then the view always goes there.
    bool windowHasDepth = true;
    int sceneW = 0, sceneH = 0;
    // Meshes by slot: the unit primitives first (kMeshes), then the made
    // models' meshes in the order the frames first meet them.
    std::vector<GLuint> vao, vbo, ebo, aoVbo;
    std::vector<GLsizei> indexCount;
    std::vector<GLenum> indexType;
    struct ModelMeshSlot {
        std::weak_ptr<const Mesh> mesh;  // a freed mesh's address may come back
        int slot = 0;
    };
    std::unordered_map<const Mesh*, ModelMeshSlot> modelMeshes;
    GLuint instanceVbo = 0, skyVao = 0;
    size_t instanceCapacity = 0;
    GLuint textures = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    uint64_t lastShadowKey = 0;
    int frameW = 0, frameH = 0;
    int drawCalls = 0;
    int64_t triangles = 0;
    uint64_t frame = 0;
    std::unordered_map<const Camera*, ViewCache> viewCaches;
    std::vector<DrawItem> items;
    std::vector<Instance> upload;
    std::vector<std::vector<std::pair<float, size_t>>> scratch;  // (distance, item) per mesh slot x transparent
    UiPainter ui;

    explicit Impl(const GraphicsQuality& q);
    ~Impl();

    void buildMesh(int m);
    /// The slot of a made model's mesh, uploaded when first met.
    int modelMeshSlot(const MeshRef& mesh);
    int meshOf(const DrawItem& item);
    void uploadMesh(size_t slot, const std::vector<MeshVertex>& verts, const void* indices, size_t count, GLenum type,
                    const std::vector<Vec4>* colors);
    void buildTextures();
    ViewBatches batch(const CullView* view, const Vec3& eye, bool casters);
    void uploadInstances();
    void drawBatch(const Batch& b);

    struct CameraPlan {
        const Camera* cam;
        int vx, vy, vw, vh;
        Mat4 viewProj;
        ViewBatches batches;
        ViewCache* cache = nullptr;  // views redrawn every Nth frame only
        bool redraw = true;
    };

    void drawCamera(World& world, const CameraPlan& p, bool shadows, const Mat4& lightVp, GLuint target);
    void drawSky(const Camera& cam, const Mat4& viewProj, const Lighting& light);
    void render(World& world, int w, int h);

    // Shadow map (gl_shadow_pass.cpp).
    void releaseShadow();
    void ensureShadow(int size);
    Mat4 lightViewProj(const Camera& main, const Lighting& light) const;
    uint64_t shadowKey(const ViewBatches& casters, const Mat4& lightVp) const;
    void drawShadowMap(const ViewBatches& casters, const Mat4& lightVp);

    // Kept views and the offscreen frame (gl_frames.cpp).
    static void releaseCache(ViewCache& c);
    bool ensureCache(ViewCache& c, int w, int h);
    void drawCachedView(const ViewCache& c, int vx, int vy, GLuint target);
    void releaseScene();
    bool ensureScene(int w, int h);
    void drawFxaa(int w, int h);
};

}  // namespace engine
