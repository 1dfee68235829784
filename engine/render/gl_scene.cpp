/*
 * Draws a frame's planned views with OpenGL, using instancing for copies of one mesh. Once a
 * frame, pack uploads model meshes the plan needs and writes the instances of the planned runs
 * into one shared buffer, noting in each run where its instances start. drawView then clears a
 * view and draws its opaque runs, sky and transparent runs, reading those offsets, so pack has to
 * come first and its item list has to stay alive until the draws are done. Shader builds, model
 * meshes and surface textures are made on first need and kept. All of it, destruction included,
 * needs the GL context current.
 */
#include "engine/render/gl_scene.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/free_memory.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/render/surface_textures.h"

namespace engine {
namespace {

// A power of two, so that halving reaches exactly 1: 256, 128 and so on down to 1 makes nine mip
// levels.
constexpr int kTextureSize = 256;

// Flattens one draw item into the layout the vertex attributes read. An item without a renderer or
// material comes out opaque magenta, with the zeroed glow and texture 0 it was initialised with.
GpuInstance instanceOf(const DrawItem& item, bool linear) {
    GpuInstance inst{};
    const Material* mat = item.renderer ? item.renderer->material.get() : nullptr;
    const Color c = mat ? mat->color : Color{1.f, 0.f, 1.f, 1.f};
    std::copy(&item.model[0][0], &item.model[0][0] + 16, inst.model);
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
    if (mat) {
        inst.emissive[0] = mat->emissive.r, inst.emissive[1] = mat->emissive.g, inst.emissive[2] = mat->emissive.b;
        inst.emissive[3] = mat->unlit ? 1.f : 0.f;
        inst.texture = static_cast<float>(mat->texture);
    }
    // The filmic builds want linear light, so the colour is converted here once per instance: 0.5
    // becomes about 0.22. Without the flag these three stay zero, so filmic must not change
    // between packing and drawing.
    if (linear)
        for (int k = 0; k < 3; ++k) inst.linear[k] = std::pow(inst.color[k], 2.2f);
    return inst;
}

// Turns the variant's bits into the preamble its shaders are compiled with. MAX_JOINTS comes from
// the same constant that drawRun clamps a pose to, so the upload cannot outgrow the shader's
// array.
std::string definesOf(uint8_t variant) {
    std::string d;
    if (variant & kTextured) d += "#define TEXTURED\n";
    if (variant & kShadowed) d += "#define SHADOWED\n";
    if (variant & kSkinned) d += "#define SKINNED\n#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n";
    if (variant & kEmissive) d += "#define EMISSIVE\n";
    return d;
}

}  // namespace

GlScene::GlScene() {
#ifndef __EMSCRIPTEN__
    // With a base instance each mesh's arrays point at the instance buffer
    // once, and a run names where its instances start; WebGL 2 has no such
    // draw, so there every run points them again.
    baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
#endif
    // The sky is drawn without vertex arrays, but a core profile still needs a vertex array object
    // bound.
    glGenVertexArrays(1, &emptyVao_);
    // Has to exist before the meshes are built: buildMesh binds it, and with base instances
    // records it in each vertex array. The same goes for baseInstance_, which buildMesh reads.
    glGenBuffers(1, &instanceVbo_);
    for (int m = 0; m < kMeshes; ++m) buildMesh(m);
    glBindVertexArray(0);
    // Primitives carry no vertex tint: the attribute reads as none, fully open.
    glVertexAttrib4f(11, 1.f, 1.f, 1.f, 1.f);
    // The linear twin of the tint above. These constant values belong to the context and not to a
    // vertex array, so setting them once serves each mesh that leaves arrays 11 and 13 disabled.
    glVertexAttrib4f(13, 1.f, 1.f, 1.f, 1.f);
}

GlScene::~GlScene() {
    for (const MeshProgram& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    for (const SkyProgram& p : sky_)
        if (p.id) glDeleteProgram(p.id);
    // Tint and skin buffers a mesh never had are still 0 here, and GL ignores deleting the name 0.
    for (auto& [id, m] : models_) {
        glDeleteVertexArrays(1, &m.vao);
        for (GLuint b : {m.vbo, m.ebo, m.tint, m.tintLinear, m.skin}) glDeleteBuffers(1, &b);
    }
    glDeleteVertexArrays(static_cast<GLsizei>(vao_.size()), vao_.data());
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(static_cast<GLsizei>(vbo_.size()), vbo_.data());
    glDeleteBuffers(static_cast<GLsizei>(ebo_.size()), ebo_.data());
    glDeleteBuffers(1, &instanceVbo_);
    if (textures_) glDeleteTextures(1, &textures_);
}

// Keeps one build per tone, picked by filmic, and compiles it the first time a sky is drawn in
// that tone.
const GlScene::SkyProgram& GlScene::skyProgram() {
    SkyProgram& p = sky_[filmic ? 1 : 0];
    if (p.id) return p;
    // Like the model shader's builds: only the tone the frames use is compiled.
    p.id = compileProgram(shaders::kSkyVs, shaders::kSkyFs, filmic ? "#define FILMIC\n" : "");
    p.invViewProj = glGetUniformLocation(p.id, "uInvViewProj");
    p.horizon = glGetUniformLocation(p.id, "uHorizon");
    p.zenith = glGetUniformLocation(p.id, "uZenith");
    p.towardsLight = glGetUniformLocation(p.id, "uTowardsLight");
    p.time = glGetUniformLocation(p.id, "uTime");
    return p;
}

// The table holds four blocks of kShaderVariants builds: fogged, fogged filmic, unfogged, unfogged
// filmic. With N variants, variant 3 in a filmic view without fog sits at 3 + N + 2N. The choice
// reads fogged_, so drawView sets that before asking for a program. A first build also leaves the
// new program current.
const MeshProgram& GlScene::program(uint8_t variant) {
    MeshProgram& p = programs_[variant % kShaderVariants + (filmic ? kShaderVariants : 0) + (fogged_ ? 0 : 2 * kShaderVariants)];
    if (p.id) return p;
    // Compiled when first drawn with: most frames use a handful of variants.
    ++loads_;
    p.id = compileProgram(shaders::kMeshVs, shaders::kMeshFs,
                          definesOf(variant) + (filmic ? "#define FILMIC\n" : "") + (fogged_ ? "#define FOGGED\n" : ""));
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    p.linked = ok != 0;
    // A uniform the variant's shader does not use gives location -1. GL ignores values set there,
    // so drawView can set the whole list without asking which ones exist.
    auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProj = at("uViewProj"), p.lightViewProj = at("uLightViewProj"), p.towardsLight = at("uTowardsLight");
    p.light = at("uLight"), p.ambient = at("uAmbient"), p.cameraPos = at("uCameraPos");
    p.fogColor = at("uFogColor"), p.fog = at("uFog"), p.tile = at("uTile");
    p.textures = at("uTextures"), p.shadow = at("uShadow"), p.joints = at("uJoints");
    // The samplers' units never change.
    glUseProgram(p.id);
    if (p.textures >= 0) glUniform1i(p.textures, 0);
    if (p.shadow >= 0) glUniform1i(p.shadow, 1);
    // Tile sizes are fixed per surface texture, so they are set once per build and stay with the
    // program.
    if (p.tile >= 0) {
        float tiles[kSurfaceTextureCount];
        for (int i = 0; i < kSurfaceTextureCount; ++i) tiles[i] = surfaceTextureTile(static_cast<SurfaceTexture>(i));
        glUniform1fv(p.tile, kSurfaceTextureCount, tiles);
    }
    return p;
}

// Builds the primitive in slot m, where m / 2 is the shape and an odd m means smooth: slot 5 is
// shape 2, smooth. Expects the instance buffer to exist already.
void GlScene::buildMesh(int m) {
    // Indexed, so the rasteriser shades each shared corner once.
    std::vector<MeshVertex> verts;
    std::vector<GLushort> indices;
    // Corners merge only when position and normal both match exactly, so a flat-shaded edge keeps
    // one vertex per face and its hard look. Indices are 16 bits, which limits a primitive to
    // 65536 distinct corners.
    std::map<std::array<float, 6>, GLushort> seen;
    for (const MeshVertex& v : buildPrimitive(static_cast<Primitive>(m / 2), m % 2 != 0)) {
        const std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
        // The index offered is the vertex count before the push, which is where a new corner
        // lands. A repeated corner keeps the index stored the first time.
        auto [it, fresh] = seen.try_emplace(key, static_cast<GLushort>(verts.size()));
        if (fresh) verts.push_back(v);
        indices.push_back(it->second);
    }
    const auto i = static_cast<size_t>(m);
    indexCount_[i] = static_cast<GLsizei>(indices.size());
    // Remembered for backFacesHidden: only a closed mesh may have its back faces culled.
    closed_[i] = closedOutward(verts, std::vector<uint32_t>(indices.begin(), indices.end()));
    glGenVertexArrays(1, &vao_[i]);
    glGenBuffers(1, &vbo_[i]);
    glBindVertexArray(vao_[i]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ebo_[i]);
    // The element buffer binding is stored in the bound vertex array, so it must be made while
    // this mesh's array is bound. Draws then need to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_[i]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Slots 2 to 5 take the model matrix's columns, 6 the colour, 7 the glow, 8 the texture and 12
    // the linear colour. Divisor 1 moves them on once per instance instead of once per vertex.
    for (GLuint a : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 12u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    if (baseInstance_) pointInstances(0);
}

// Points the per-instance attributes at the instance numbered first. It changes the bound vertex
// array and reads from the bound GL_ARRAY_BUFFER, so callers bind both beforehand.
void GlScene::pointInstances(size_t first) {
    const size_t base = first * sizeof(GpuInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    // A matrix attribute takes one slot per column, 16 bytes apart: column 2 goes to slot 4 at
    // byte 32. The offsets count from the struct's start, so the matrix must remain the first
    // member of GpuInstance.
    for (int col = 0; col < 4; ++col)
        glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              at(sizeof(float) * 4 * static_cast<size_t>(col)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, emissive)));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, texture)));
    glVertexAttribPointer(12, 3, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), at(offsetof(GpuInstance, linear)));
}

// Puts a model's mesh on the GPU, filed under its id, which is also how drawRun finds it. Counts
// as loading, so it puts off the memory trim.
void GlScene::upload(const MeshRef& mesh) {
    ++loads_;
    ModelMesh& m = models_[mesh->id];
    // Held weakly, so this cache does not keep a mesh alive; releaseGone later notices that it
    // expired.
    m.mesh = mesh;
    m.indexCount = static_cast<GLsizei>(mesh->indices.size());
    m.closed = mesh->closed;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Without exactly one colour per vertex the tint arrays stay off, and slots 11 and 13 read the
    // constant white set in the constructor.
    if (mesh->colors.size() == mesh->vertices.size()) {
        glGenBuffers(1, &m.tint);
        glBindBuffer(GL_ARRAY_BUFFER, m.tint);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->colors.size() * sizeof(Vec4)), mesh->colors.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(11);
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
        // Converted whatever the current tone is, so the mesh need not be uploaded again when
        // filmic changes.
        std::vector<Vec3> linear(mesh->colors.size());
        for (size_t i = 0; i < linear.size(); ++i) linear[i] = glm::pow(Vec3(mesh->colors[i]), Vec3(2.2f));
        glGenBuffers(1, &m.tintLinear);
        glBindBuffer(GL_ARRAY_BUFFER, m.tintLinear);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(linear.size() * sizeof(Vec3)), linear.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(13);
        glVertexAttribPointer(13, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    }
    // Joints and weights must both cover each vertex, or the mesh is uploaded without skin data.
    if (!mesh->joints.empty() && mesh->joints.size() == mesh->vertices.size() && mesh->weights.size() == mesh->vertices.size()) {
        glGenBuffers(1, &m.skin);
        glBindBuffer(GL_ARRAY_BUFFER, m.skin);
        // One buffer holds all joints, then all weights, so this byte count is also where the
        // weights begin: 100 vertices at 8 bytes of joints each would put them at byte 800.
        const size_t joints = mesh->joints.size() * sizeof(mesh->joints[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(joints + mesh->weights.size() * sizeof(Vec4)), nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(joints), mesh->joints.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(joints), static_cast<GLsizeiptr>(mesh->weights.size() * sizeof(Vec4)),
                        mesh->weights.data());
        glEnableVertexAttribArray(9);
        glVertexAttribIPointer(9, 4, GL_UNSIGNED_SHORT, sizeof(mesh->joints[0]), nullptr);
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), reinterpret_cast<void*>(joints));
    }
    // The mesh's own buffers were bound last, and pointInstances records whatever is bound, so the
    // instance buffer has to be bound again first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 12u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    if (baseInstance_) pointInstances(0);
    // Unbound so that a later element buffer binding cannot slip into this mesh's array.
    glBindVertexArray(0);
}

// Frees the GL objects of models whose mesh no longer exists elsewhere. Erasing returns the next
// entry, so the loop steps forward itself only when it keeps one.
void GlScene::releaseGone() {
    for (auto it = models_.begin(); it != models_.end();) {
        if (!it->second.mesh.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        for (GLuint b : {it->second.vbo, it->second.ebo, it->second.tint, it->second.tintLinear, it->second.skin})
            glDeleteBuffers(1, &b);
        it = models_.erase(it);
    }
}

// Fills an array texture with one layer per surface. It binds on the active texture unit, which
// drawView has set to 0 before calling.
void GlScene::buildTextures() {
    auto images = generateSurfaceTextures(kTextureSize);
    glGenTextures(1, &textures_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Every mip level from the CPU: the driver's generator is slow to start.
    const auto layers = static_cast<GLsizei>(images.size());
    // The chain has to go all the way down to 1 x 1, or the texture is incomplete for a mipmapped
    // filter.
    for (int level = 0, size = kTextureSize; size >= 1; ++level, size /= 2) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        for (GLsizei i = 0; i < layers; ++i) {
            // The images still hold the level above, twice this size, and are replaced by their
            // halves: level 1 is 128 wide and made from 256.
            if (level > 0) images[size_t(i)] = halveTexture(images[size_t(i)], size * 2);
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, i, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            images[size_t(i)].data());
        }
    }
    // Nearest mip level: blending two levels costs the software rasteriser
    // more than it shows.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets texture coordinates beyond 0 to 1 tile the surface.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Half a second after the last mesh upload or shader build (a level's first
// frames), the scratch memory the driver's compiler and the loaders freed
// goes back to the system instead of staying in the process.
void GlScene::trimAfterLoading() {
    // Each new load restarts the wait: loads noticed at frames 100 and 110 give one release, at
    // frame 140. The exact match makes it happen once per burst, and loadFrame_ stays 0 until
    // something has loaded.
    if (loads_ != loadsSeen_) loadsSeen_ = loads_, loadFrame_ = frames_;
    if (loadFrame_ > 0 && frames_ == loadFrame_ + 30) giveBackFreedMemory();
}

// Runs once per frame before any view is drawn. It advances the frame count, uploads missing
// meshes, and keeps a pointer to items that drawRun and backFacesHidden read later.
void GlScene::pack(FramePlan& plan, const std::vector<DrawItem>& items) {
    upload_.clear();
    items_ = &items;
    // Looking through the models for dead meshes can wait, so it is done only on each 600th frame.
    if (++frames_ % 600 == 0) releaseGone();
    trimAfterLoading();
    auto put = [&](std::vector<DrawRun>& runs) {
        for (DrawRun& r : runs) {
            // A model's run number is kMeshes plus its mesh id, and drawRun subtracts kMeshes
            // again. Items of a run share one mesh, so the first one is enough to find it.
            if (r.mesh >= kMeshes && !r.items.empty()) {
                // The run's own mesh: the part's fine one or its coarse one.
                const MeshRenderer& mr = *items[r.items.front()].renderer;
                const MeshRef& mesh = mr.coarse && kMeshes + static_cast<int>(mr.coarse->id) == r.mesh ? mr.coarse : mr.geometry;
                auto known = models_.find(mesh->id);
                if (known == models_.end() || known->second.mesh.expired()) upload(mesh);
            }
            // Runs lie end to end: with 3, 5 and 2 items they start at 0, 3 and 8.
            r.first = upload_.size();
            for (uint32_t i : r.items) upload_.push_back(instanceOf(items[i], filmic));
        }
    };
    for (ViewPlan& v : plan.views) {
        // A view that keeps its old picture is not drawn, so its runs get no instances and their
        // offsets are not updated.
        if (!v.redraw) continue;
        put(v.opaque);
        put(v.transparent);
    }
    if (plan.runs(Pass::Shadow)) {
        // Casters that stand still are packed only in frames that redraw them; the moving ones go
        // in whenever the shadow pass runs.
        if (plan.shadow.redrawStill) put(plan.shadow.still);
        put(plan.shadow.moving);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // At least doubles when it must grow, so a slowly filling scene seldom resizes: from 100, a
    // need of 130 gives 200 and a need of 250 gives 250.
    if (upload_.size() > instanceCapacity_) instanceCapacity_ = std::max(upload_.size(), instanceCapacity_ * 2);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instanceCapacity_, 1) * sizeof(GpuInstance)), nullptr,
                 GL_STREAM_DRAW);
    if (!upload_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(GpuInstance)), upload_.data());
}

// Draws one packed run with the program the caller has bound. An empty run, or a model not
// uploaded, draws nothing and is not counted.
void GlScene::drawRun(const DrawRun& run, FrameCounters& counters) {
    if (run.items.empty()) return;
    const auto m = static_cast<size_t>(run.mesh);
    const bool model = run.mesh >= kMeshes;
    const ModelMesh* made = nullptr;
    if (model) {
        auto it = models_.find(static_cast<uint32_t>(run.mesh - kMeshes));
        if (it == models_.end()) return;
        made = &it->second;
    }
    glBindVertexArray(made ? made->vao : vao_[m]);
    // Without base instances the draw call cannot carry an offset, so the attributes themselves
    // are moved to this run's first instance.
    if (!baseInstance_) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        pointInstances(run.first);
    }
    if ((run.variant & kSkinned) && items_) {
        // The one item's pose, into the skinned variant the view has bound.
        const std::vector<Mat4>& pose = (*items_)[run.items.front()].renderer->joints;
        // Uniforms go to the current program, so this must be the build already in use; the lookup
        // gives the same one while filmic and fogged_ are unchanged. Only the first item's pose is
        // sent, so items with different poses cannot share a run.
        const MeshProgram& p = program(run.variant);
        if (p.joints >= 0 && !pose.empty())
            glUniformMatrix4fv(p.joints, static_cast<GLsizei>(std::min<size_t>(pose.size(), kMaxJoints)), GL_FALSE, &pose[0][0][0]);
    }
    const auto count = static_cast<GLsizei>(run.items.size());
    const GLsizei indices = made ? made->indexCount : indexCount_[m];
    // Must match the upload: primitives store 16-bit indices, models 32-bit ones.
    const GLenum type = made ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
#ifndef __EMSCRIPTEN__
    if (baseInstance_)
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indices, type, nullptr, count, static_cast<GLuint>(run.first));
    else
#endif
        glDrawElementsInstanced(GL_TRIANGLES, indices, type, nullptr, count);
    ++counters.drawCalls;
    // 36 indices drawn for 10 copies count as 120 triangles.
    counters.triangles += static_cast<int64_t>(indices / 3) * count;
}

// Tells whether a run can be drawn with back faces culled. The state covers the whole draw call,
// so one open mesh or one mirrored copy rules it out for the run. A copy scaled by -1 on one axis
// has a negative determinant; a flattened one has 0 and is refused too.
bool GlScene::backFacesHidden(const DrawRun& run) const {
    if (run.mesh < kMeshes) {
        if (!closed_[static_cast<size_t>(run.mesh)]) return false;
    } else {
        auto it = models_.find(static_cast<uint32_t>(run.mesh - kMeshes));
        if (it == models_.end() || !it->second.closed) return false;
    }
    if (!items_) return false;
    // A copy scaled through a mirror turns its faces inside out.
    for (uint32_t i : run.items)
        if (glm::determinant(glm::mat3((*items_)[i].model)) <= 0.f) return false;
    return true;
}

// Clears only the view's own rectangle. With ownFrame the target holds just this view, so it
// starts at 0,0 instead of its place in the window. Leaves the scissor test on for the drawing
// that follows.
void GlScene::clearView(const ViewPlan& v, GLuint target, bool ownFrame) {
    const Camera& cam = *v.camera;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const int vx = ownFrame ? 0 : v.x, vy = ownFrame ? 0 : v.y;
    glViewport(vx, vy, v.w, v.h);
    // glClear ignores the viewport; only the scissor keeps it from wiping neighbouring views.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, v.w, v.h);
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
    // A depth clear does nothing while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    // A view that clears depth only is drawn over the colours already in the target.
    glClear(cam.clearDepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {

// TERMINUS_FRAGMENTS=N: on the scene's Nth frame, the fragments each opaque
// run and the sky of every view pass the depth test with (what is shaded),
// one line a run on standard error, and the view's total per pixel: which
// runs are shaded under others. Waits for each draw; for looking only.
class FragmentCount {
public:
    FragmentCount(uint64_t frame, const ViewPlan& v, const std::vector<DrawItem>* items) : v_(v), items_(items) {
#ifndef __EMSCRIPTEN__
        // Read once per process, so setting the variable later has no effect.
        static const char* asked = std::getenv("TERMINUS_FRAGMENTS");
        // Leaving here keeps query_ at 0, which makes begin, end and the destructor do nothing.
        if (!asked || frame != std::strtoull(asked, nullptr, 10)) return;
        glGenQueries(1, &query_);
        std::fprintf(stderr, "fragments: view %dx%d at %d,%d, %zu opaque runs\n", v.w, v.h, v.x, v.y, v.opaque.size());
#else
        (void)frame;
        (void)items_;  // the browser has no fragment counts
#endif
    }
    ~FragmentCount() {
        if (!query_) return;
        // An average above 1 means pixels were shaded more than once: 1843200 fragments in a 1280
        // x 720 view print as 2.00. The floor of 1 guards against a view without area.
        std::fprintf(stderr, "fragments: view total %llu, %.2f a pixel\n", static_cast<unsigned long long>(total_),
                     static_cast<double>(total_) / std::max(1, v_.w * v_.h));
        glDeleteQueries(1, &query_);
    }
    FragmentCount(const FragmentCount&) = delete;
    FragmentCount& operator=(const FragmentCount&) = delete;
    void begin() {
#ifndef __EMSCRIPTEN__
        if (query_) glBeginQuery(GL_SAMPLES_PASSED, query_);
#endif
    }
    void end(const DrawRun* run) {
#ifndef __EMSCRIPTEN__
        if (!query_) return;
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint n = 0;
        // Asking for the result blocks until the GPU has finished the draw.
        glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &n);
        total_ += n;
        // A null run stands for the sky, which has no items to measure a distance to.
        if (!run) return void(std::fprintf(stderr, "fragments: sky %u\n", n));
        float nearest = 1e9f;
        const Vec3 eye = v_.camera->object().position();
        if (items_)
            for (uint32_t i : run->items) nearest = std::min(nearest, glm::length((*items_)[i].centre - eye));
        std::fprintf(stderr, "fragments: mesh %d variant %d items %zu nearest %.1f m: %u\n", run->mesh, run->variant,
                     run->items.size(), nearest, n);
#else
        (void)run;
#endif
    }

private:
    // Held by reference, so the counter must not outlive the view plan; in drawView it is a local.
    const ViewPlan& v_;
    const std::vector<DrawItem>* items_;
    GLuint query_ = 0;
    uint64_t total_ = 0;
};

}  // namespace

// Draws one view into target, after pack has filled the instance buffer. The order matters: clear,
// block out hidden areas, opaque runs, sky, then transparent runs blended over the result.
void GlScene::drawView(const ViewPlan& v, const Lighting& light, GLuint target, bool ownFrame, GLuint shadowMap,
                       const Mat4& lightVp, FrameCounters& counters) {
    const Camera& cam = *v.camera;
    // Set before any program is looked up, since it picks which half of the builds is used.
    fogged_ = v.fogged;
    const int vx = ownFrame ? 0 : v.x, vy = ownFrame ? 0 : v.y;
    // The clear has been done already, so only the state clearView would have left is set up
    // again: target, viewport, scissor and depth writes.
    if (v.clearedAhead) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(vx, vy, v.w, v.h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, v.w, v.h);
        glDepthMask(GL_TRUE);
    } else {
        clearView(v, target, ownFrame);
    }
    // Where opaque UI will cover the view, or an inset drawn ahead of it
    // lies, the nearest depth: every model and the sky fail the depth test
    // there before they are shaded.
    if (!ownFrame && !v.hidden.empty()) {
        // With depth 0 stored, GL_LESS can let nothing through. The rectangles are used as they
        // stand, without the shift to 0,0, so views in their own frame skip this.
        glClearDepth(0.0);
        for (const PixelRect& r : v.hidden) {
            glScissor(r.x, r.y, r.w, r.h);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // The clear depth is context state; left at 0, the next view's clear would block its whole
        // picture.
        glClearDepth(1.0);
        glScissor(vx, vy, v.w, v.h);
    }
    glActiveTexture(GL_TEXTURE0);
    // Painted when a view first needs them: a window that opens on a menu or
    // the loading screen shows its first picture without waiting for them.
    if (!textures_) buildTextures();
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    // Unit 1 is where program() pointed the shadow sampler, and unit 0 the surface textures. Unit
    // 0 is made active again for later binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);

    // Each variant the view uses gets the view's uniforms once.
    std::array<bool, kShaderVariants> ready{};
    const Vec3 tl = glm::normalize(light.towardsLight);
    const Vec3 cp = cam.object().position();
    // No real program has the name 0, so the first use always binds.
    GLuint bound = 0;
    auto use = [&](uint8_t variant) {
        const MeshProgram& p = program(variant);
        // A program built just now has a name that differs from bound, so it is bound and recorded
        // here as well.
        if (p.id != bound) glUseProgram(bound = p.id);
        // Uniform values stay with their program, so returning to a variant later in the same view
        // needs only the bind.
        if (ready[variant]) return;
        ready[variant] = true;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &v.viewProj[0][0]);
        glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &lightVp[0][0]);
        glUniform3f(p.towardsLight, tl.x, tl.y, tl.z);
        // The filmic builds add light up in linear space: the colours go in converted.
        const Vec3 sun{light.light.r, light.light.g, light.light.b}, amb{light.ambient.r, light.ambient.g, light.ambient.b};
        const Vec3 sunIn = filmic ? glm::pow(sun, Vec3(2.2f)) : sun, ambIn = filmic ? glm::pow(amb, Vec3(2.2f)) : amb;
        glUniform3f(p.light, sunIn.x, sunIn.y, sunIn.z);
        glUniform3f(p.ambient, ambIn.x, ambIn.y, ambIn.z);
        glUniform3f(p.cameraPos, cp.x, cp.y, cp.z);
        glUniform3f(p.fogColor, cam.clearColor.r, cam.clearColor.g, cam.clearColor.b);
        glUniform2f(p.fog, light.fogStart, light.fogEnd);
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // A closed mesh's back faces are always behind its fronts: left out of
    // opaque runs, they are neither set up nor shaded. A view whose
    // projection mirrors the picture sees fronts turned clockwise.
    glFrontFace(glm::determinant(v.viewProj) > 0.f ? GL_CW : GL_CCW);
    // An ordinary GL projection flips z, which makes the determinant negative, so
    // counter-clockwise is the usual front and the mirrored view the exception.
    glCullFace(GL_BACK);
    // Mirrors the GL switch, so it is touched only when neighbouring runs differ. Starting at
    // false relies on culling being off on entry, as this function leaves it.
    bool culling = false;
    FragmentCount count(frames_, v, items_);
    for (const DrawRun& r : v.opaque) {
        use(r.variant);
        if (const bool hidden = backFacesHidden(r); hidden != culling) {
            culling = hidden;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        count.begin();
        drawRun(r, counters);
        count.end(&r);
    }
    // Sky and transparent runs are drawn with both sides; the back of a see-through model can be
    // visible.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    count.begin();
    // drawSky binds its own program, so forgetting bound makes the next run bind its variant
    // again.
    if (v.sky) drawSky(v, light, counters), bound = 0;
    count.end(nullptr);
    if (!v.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but write none, so one
        // does not cut away another drawn after it.
        glDepthMask(GL_FALSE);
        for (const DrawRun& r : v.transparent) {
            use(r.variant);
            drawRun(r, counters);
        }
        glDisable(GL_BLEND);
        // Depth writes go back on because later depth clears depend on them.
        glDepthMask(GL_TRUE);
    }
    // Left on, the scissor would cut whatever is drawn next to this view's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// After the opaque models: the sky fills only what they left empty.
void GlScene::drawSky(const ViewPlan& v, const Lighting& light, FrameCounters& counters) {
    const Camera& cam = *v.camera;
    const SkyProgram& sky = skyProgram();
    glUseProgram(sky.id);
    const Mat4 inv = glm::inverse(v.viewProj);
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, &inv[0][0]);
    glUniform3f(sky.horizon, cam.clearColor.r, cam.clearColor.g, cam.clearColor.b);
    glUniform3f(sky.zenith, light.skyZenith.r, light.skyZenith.g, light.skyZenith.b);
    const Vec3 tl = glm::normalize(light.towardsLight);
    glUniform3f(sky.towardsLight, tl.x, tl.y, tl.z);
    // Wraps after a million frames, about 16667 seconds at 60 a second. A float that size still
    // tells neighbouring frames apart, which an endlessly growing count would not.
    glUniform1f(sky.time, static_cast<float>(frames_ % 1000000) / 60.f);
    // Lets through a fragment lying exactly at the cleared depth of 1.0, which GL_LESS would
    // reject. The sky writes no depth of its own.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counters.drawCalls;
    ++counters.triangles;
    // Puts back the depth state the transparent runs and the next view start from.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
