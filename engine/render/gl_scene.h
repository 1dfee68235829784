#pragma once
// What every 3D pass draws with: the primitive meshes, the frame's instance
// buffer, the surface textures and the model shader's variants (uniform
// locations found once, at link). Drawing one view of the plan lives here
// too, since the kept-views and main passes both do it.
//
// Vertex layout of the model shader (attribute locations):
//   0 position (vec3), 1 normal (vec3)                      per vertex
//   2-5 model matrix (mat4, columns), 6 colour (vec4),
//   7 emissive (rgb glow, w 1 for unlit), 8 texture layer    per instance
//   9 joints (uvec4: four joint indices, glVertexAttribIPointer),
//   10 weights (vec4, summing to 1)                          per vertex, skinned meshes only
//   11 tint (vec4: rgb on the colour, a the baked occlusion) per vertex, made models; (1, 1, 1, 1) elsewhere
//   12 colour in linear light (vec3)                         per instance
//   13 tint in linear light (vec3) per vertex, made models with a tint; (1, 1, 1) elsewhere
// The last two are the filmic builds' colour, raised to the power 2.2 on the
// CPU once rather than in the vertex shader at every corner of every view.
// A skinned mesh sets uJoints[kMaxJoints] (mat4, each joint's matrix from the
// rest pose into the model's space) and draws with the kSkinned variant.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_plan.h"
#include "engine/render/mesh.h"
#include "engine/render/shader_variant.h"

namespace engine {

struct Lighting;

/// Joints a skinned mesh may have (the joint matrices fit the smallest
/// vertex uniform space GL 3.3 and WebGL 2 promise, beside the rest).
constexpr int kMaxJoints = 48;

struct FrameCounters {
    int drawCalls = 0;
    int64_t triangles = 0;
};

/// One instance's record in the instance buffer.
struct GpuInstance {
    float model[16];
    float color[4];
    float emissive[4];  // rgb glow, then 1 for unlit
    float texture;
    float linear[3];  // color's rgb in linear light (filmic builds)
};

/// One variant of the model shader and where its uniforms are.
struct MeshProgram {
    GLuint id = 0;
    bool linked = false;
    GLint viewProj = -1, lightViewProj = -1, towardsLight = -1, light = -1, ambient = -1, cameraPos = -1;
    GLint fogColor = -1, fog = -1, tile = -1, textures = -1, shadow = -1, joints = -1;
};

class GlScene {
public:
    GlScene();
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    /// Puts the instances of every run the plan draws this frame into the
    /// instance buffer (and notes where each run starts).
    void pack(FramePlan& plan, const std::vector<DrawItem>& items);
    /// One run, instanced, with whatever program is bound.
    void drawRun(const DrawRun& run, FrameCounters& counters);
    /// One view into `target`, at its place there (or at the origin of a
    /// frame of its own when `ownFrame`).
    void drawView(const ViewPlan& view, const Lighting& light, GLuint target, bool ownFrame, GLuint shadowMap,
                  const Mat4& lightViewProj, FrameCounters& counters);
    /// Clears the view's rectangle of `target` to its camera's clear (the
    /// start of drawView, unless the plan cleared it ahead).
    void clearView(const ViewPlan& view, GLuint target, bool ownFrame);
    /// The variant's program (for the view being drawn: with the fog or
    /// without it), compiled the first time it is asked for.
    const MeshProgram& program(uint8_t variant);
    /// An empty vertex array for full-screen triangles made in the shader.
    GLuint fullScreenVao() const { return emptyVao_; }
    /// The filmic look (graphics quality `filmic`): every variant of the
    /// model shader and the sky are built with it or without it.
    bool filmic = true;

private:
    void buildMesh(int m);
    /// A made model's mesh on the GPU, uploaded when first drawn.
    struct ModelMesh {
        GLuint vao = 0, vbo = 0, ebo = 0, tint = 0, tintLinear = 0, skin = 0;
        GLsizei indexCount = 0;
        bool closed = false;
        std::weak_ptr<const Mesh> mesh;  // its buffers go when it does
    };
    void upload(const MeshRef& mesh);
    void releaseGone();
    std::unordered_map<uint32_t, ModelMesh> models_;
    void buildTextures();
    void drawSky(const ViewPlan& view, const Lighting& light, FrameCounters& counters);

    std::array<GLuint, kMeshes> vao_{}, vbo_{}, ebo_{};
    std::array<GLsizei, kMeshes> indexCount_{};
    std::array<bool, kMeshes> closed_{};
    /// Whether the run's back faces can be left out: a closed mesh, every
    /// copy drawn without a mirroring scale.
    bool backFacesHidden(const DrawRun& run) const;
    GLuint instanceVbo_ = 0, emptyVao_ = 0, textures_ = 0;
    /// Runs draw from their first instance on (a base instance), so the
    /// arrays point at the instance buffer's start once, when made.
    bool baseInstance_ = false;
    /// The instance attributes of the bound vertex array, from `first` on.
    void pointInstances(size_t first);
    struct SkyProgram {
        GLuint id = 0;
        GLint invViewProj = -1, horizon = -1, zenith = -1, towardsLight = -1, time = -1;
    };
    std::array<SkyProgram, 2> sky_{};  // plain, filmic
    /// The sky for the current tone, compiled the first time it is drawn.
    const SkyProgram& skyProgram();
    uint64_t frames_ = 0;
    // Meshes uploaded and programs built, and the frame the last one was.
    uint64_t loads_ = 0, loadsSeen_ = 0, loadFrame_ = 0;
    void trimAfterLoading();
    size_t instanceCapacity_ = 0;
    /// Plain, then filmic; each with the fog, then without it.
    std::array<MeshProgram, kShaderVariants * 4> programs_{};
    /// The view being drawn sees the fog (ViewPlan::fogged).
    bool fogged_ = true;
    std::vector<GpuInstance> upload_;
    /// The frame's draw items, as last packed (a skinned run reads its pose there).
    const std::vector<DrawItem>* items_ = nullptr;
};

}  // namespace engine
