// The renderer's frame: meshes and textures built at start, what each camera
// sees sorted into instanced batches, the per-camera 3D pass and sky, and
// the public GlRenderer calls. The shadow pass and the offscreen frames
// live in gl_shadow_pass.cpp and gl_frames.cpp.
#include "engine/render/gl_renderer.h"

#include "engine/render/gl_renderer_impl.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/gl_context.h"
#include "engine/render/camera.h"
#include "engine/render/culling.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_util.h"
#include "engine/render/lighting.h"
#include "engine/render/meshes.h"
#include "engine/render/refresh_schedule.h"
#include "engine/render/surface_textures.h"
#include "engine/render/ui_painter.h"

namespace engine {
namespace {

Instance instanceOf(const DrawItem& item) {
    Instance inst{};
    const Material* mat = item.renderer->material.get();
    const Color c = mat ? mat->color : Color{1.f, 0.f, 1.f, 1.f};
    std::copy(&item.model[0][0], &item.model[0][0] + 16, inst.model);
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
    if (mat) {
        inst.emissive[0] = mat->emissive.r, inst.emissive[1] = mat->emissive.g, inst.emissive[2] = mat->emissive.b;
        inst.emissive[3] = mat->unlit ? 1.f : 0.f;
        inst.texture = static_cast<float>(mat->texture);
    }
    return inst;
}

int meshOf(const DrawItem& item) {
    const Material* mat = item.renderer->material.get();
    return static_cast<int>(item.renderer->mesh) * 2 + (mat && mat->smooth ? 1 : 0);
}

bool coversScreen(const Viewport& v, int w, int h) {
    return static_cast<int>(v.x * w) <= 0 && static_cast<int>(v.y * h) <= 0 && static_cast<int>(v.w * w) >= w &&
           static_cast<int>(v.h * h) >= h;
}

bool transparentItem(const DrawItem& item) {
    const Material* mat = item.renderer->material.get();
    return mat && mat->color.a < 0.999f;
}

}  // namespace

unsigned compileProgram(const char* vs, const char* fs) {
    auto stage = [](GLenum type, const char* source) {
        GLuint s = glCreateShader(type);
        const std::string text = platform::withShaderPrelude(source);
        const char* src = text.c_str();
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char msg[1024];
            glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
            log::error(std::string("shader: ") + msg);
        }
        return s;
    };
    GLuint p = glCreateProgram();
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char msg[1024];
        glGetProgramInfoLog(p, sizeof msg, nullptr, msg);
        log::error(std::string("shader link: ") + msg);
    }
    return p;
}

GlRenderer::Impl::Impl(const GraphicsQuality& q) : quality(q) {
    program = compileProgram(shaders::kMeshVs, shaders::kMeshFs);
    depthProgram = compileProgram(shaders::kDepthVs, shaders::kDepthFs);
    skyProgram = compileProgram(shaders::kSkyVs, shaders::kSkyFs);
    fxaaProgram = compileProgram(shaders::kPostVs, shaders::kFxaaFs);
    copyProgram = compileProgram(shaders::kPostVs, shaders::kCopyFs);
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &instanceVbo);
    for (int m = 0; m < kMeshes; ++m) buildMesh(m);
    glBindVertexArray(0);
    buildTextures();
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Asked of the window system: WebGL answers no attachment query on the window's own buffers.
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    windowHasDepth = depthBits > 0;
}

GlRenderer::Impl::~Impl() {
    for (GLuint p : {program, depthProgram, skyProgram, fxaaProgram, copyProgram}) glDeleteProgram(p);
    releaseScene();
    glDeleteVertexArrays(static_cast<GLsizei>(vao.size()), vao.data());
    glDeleteVertexArrays(1, &skyVao);
    glDeleteBuffers(static_cast<GLsizei>(vbo.size()), vbo.data());
    glDeleteBuffers(static_cast<GLsizei>(ebo.size()), ebo.data());
    glDeleteBuffers(1, &instanceVbo);
    glDeleteTextures(1, &textures);
    releaseShadow();
    for (auto& [cam, cache] : viewCaches) releaseCache(cache);
}

void GlRenderer::Impl::buildMesh(int m) {
    // Indexed, so the rasteriser shades each shared corner once.
    std::vector<MeshVertex> verts;
    std::vector<GLushort> indices;
    std::map<std::array<float, 6>, GLushort> seen;
    for (const MeshVertex& v : buildPrimitive(static_cast<Primitive>(m / 2), m % 2 != 0)) {
        const std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
        auto [it, fresh] = seen.try_emplace(key, static_cast<GLushort>(verts.size()));
        if (fresh) verts.push_back(v);
        indices.push_back(it->second);
    }
    indexCount[static_cast<size_t>(m)] = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vao[static_cast<size_t>(m)]);
    glGenBuffers(1, &vbo[static_cast<size_t>(m)]);
    glBindVertexArray(vao[static_cast<size_t>(m)]);
    glBindBuffer(GL_ARRAY_BUFFER, vbo[static_cast<size_t>(m)]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ebo[static_cast<size_t>(m)]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo[static_cast<size_t>(m)]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (int i = 2; i <= 8; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribDivisor(static_cast<GLuint>(i), 1);
    }
}

void GlRenderer::Impl::buildTextures() {
    const auto images = generateSurfaceTextures(kTextureSize);
    glGenTextures(1, &textures);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kTextureSize, kTextureSize, static_cast<GLsizei>(images.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (size_t i = 0; i < images.size(); ++i)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), kTextureSize, kTextureSize, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, images[i].data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // Nearest mip level: blending two levels costs the software rasteriser
    // more than it shows.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Sorts what a view sees into batches and appends their instances to
// the frame's upload. `casters` keeps only what throws a shadow.
ViewBatches GlRenderer::Impl::batch(const CullView* view, const Vec3& eye, bool casters) {
    for (auto& s : scratch) s.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (view && !isVisible(it, *view)) continue;
        const bool transparent = transparentItem(it);
        if (casters) {
            const Material* mat = it.renderer->material.get();
            // Flat paving and paint would only shadow themselves.
            const float height = std::abs(it.model[0].y) + std::abs(it.model[1].y) + std::abs(it.model[2].y);
            if (transparent || height < 0.35f || (mat && mat->unlit)) continue;
        }
        const Vec3 d = it.centre - eye;
        // Flat ground pieces (roads, slabs, grass) go after the models
        // standing on them: they hide nothing, and much of them is hidden.
        // The map-wide ground under them all comes last of all.
        const bool flat = it.model[0].y * it.model[0].y + it.model[1].y * it.model[1].y + it.model[2].y * it.model[2].y < 0.04f;
        const float later = flat ? (it.radius > 150.f ? 2e12f : 1e12f) : 0.f;
        scratch[static_cast<size_t>(meshOf(it) * 2 + (transparent ? 1 : 0))].push_back({glm::dot(d, d) + later, i});
    }
    ViewBatches out;
    for (int m = 0; m < kMeshes; ++m)
        for (int t = 0; t < 2; ++t) {
            auto& list = scratch[static_cast<size_t>(m * 2 + t)];
            if (list.empty()) continue;
            // Near models first, so the depth test spares the software
            // rasteriser from shading what they hide; glass far to near.
            if (t == 0) std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            else std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            Batch b{m, upload.size(), list.size()};
            for (const auto& [dist, i] : list) upload.push_back(instanceOf(items[i]));
            (t == 0 ? out.opaque : out.transparent).push_back(b);
        }
    return out;
}

void GlRenderer::Impl::uploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (upload.size() > instanceCapacity) instanceCapacity = std::max(upload.size(), instanceCapacity * 2);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instanceCapacity, 1) * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    if (!upload.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload.size() * sizeof(Instance)), upload.data());
}

void GlRenderer::Impl::drawBatch(const Batch& b) {
    const auto m = static_cast<size_t>(b.mesh);
    glBindVertexArray(vao[m]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = b.first * sizeof(Instance);
    auto at = [base](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (int col = 0; col < 4; ++col)
        glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              at(sizeof(float) * 4 * static_cast<size_t>(col)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, emissive)));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, texture)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount[m], GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
    ++drawCalls;
    triangles += static_cast<int64_t>(indexCount[m] / 3) * static_cast<int64_t>(b.count);
}

void GlRenderer::Impl::drawCamera(World& world, const CameraPlan& p, bool shadows, const Mat4& lightVp, GLuint target) {
    const Camera& cam = *p.cam;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const int vx = p.cache ? 0 : p.vx, vy = p.cache ? 0 : p.vy;
    glViewport(vx, vy, p.vw, p.vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, p.vw, p.vh);
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
    glClear(cam.clearDepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Lighting& light = world.system<Lighting>();
    glUseProgram(program);
    auto loc = [this](const char* name) { return glGetUniformLocation(program, name); };
    glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, &p.viewProj[0][0]);
    glUniformMatrix4fv(loc("uLightViewProj"), 1, GL_FALSE, &lightVp[0][0]);
    const Vec3 tl = glm::normalize(light.towardsLight);
    glUniform3f(loc("uTowardsLight"), tl.x, tl.y, tl.z);
    glUniform3f(loc("uLight"), light.light.r, light.light.g, light.light.b);
    glUniform3f(loc("uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
    const Vec3 cp = cam.object().position();
    glUniform3f(loc("uCameraPos"), cp.x, cp.y, cp.z);
    glUniform3f(loc("uFogColor"), cam.clearColor.r, cam.clearColor.g, cam.clearColor.b);
    glUniform2f(loc("uFog"), light.fogStart, light.fogEnd);
    glUniform1i(loc("uUseShadow"), shadows ? 1 : 0);
    glUniform1i(loc("uUseTextures"), quality.textures ? 1 : 0);
    float tiles[kSurfaceTextureCount];
    for (int i = 0; i < kSurfaceTextureCount; ++i) tiles[i] = surfaceTextureTile(static_cast<SurfaceTexture>(i));
    glUniform1fv(loc("uTile"), kSurfaceTextureCount, tiles);
    glUniform1i(loc("uTextures"), 0);
    glUniform1i(loc("uShadow"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    for (const Batch& b : p.batches.opaque) drawBatch(b);
    if (quality.sky && light.skyZenith.a > 0.f && !cam.clearDepthOnly) drawSky(cam, p.viewProj, light);
    if (!p.batches.transparent.empty()) {
        glUseProgram(program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Batch& b : p.batches.transparent) drawBatch(b);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// After the opaque models: the sky fills only what they left empty.
void GlRenderer::Impl::drawSky(const Camera& cam, const Mat4& viewProj, const Lighting& light) {
    glUseProgram(skyProgram);
    const Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram, "uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
    glUniform3f(glGetUniformLocation(skyProgram, "uHorizon"), cam.clearColor.r, cam.clearColor.g, cam.clearColor.b);
    glUniform3f(glGetUniformLocation(skyProgram, "uZenith"), light.skyZenith.r, light.skyZenith.g, light.skyZenith.b);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    ++triangles;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderer::Impl::render(World& world, int w, int h) {
    drawCalls = 0;
    triangles = 0;
    frameW = w, frameH = h;
    // The 3D view goes straight into the window, or through the
    // antialiasing pass when that is on.
    const bool offscreen = ((quality.fxaa && quality.msaaSamples == 0) || !windowHasDepth) && ensureScene(w, h);
    const GLuint target = offscreen ? sceneFbo : 0;
    auto cameras = world.findComponents<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    auto openTarget = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, w, h);
        // A first camera over the whole screen clears it anyway.
        const bool coveredByFirst = !cameras.empty() && !cameras.front()->clearDepthOnly && cameras.front()->refreshInterval <= 1 &&
                                    coversScreen(cameras.front()->viewport, w, h);
        if (!coveredByFirst) {
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    };
    if (cameras.empty()) openTarget();
    if (!cameras.empty()) {
        const Lighting& light = world.system<Lighting>();
        items = gatherDrawItems(world);
        upload.clear();
        std::vector<CameraPlan> plans;
        int phase = 0;
        for (Camera* cam : cameras) {
            CameraPlan p{cam, static_cast<int>(cam->viewport.x * w), static_cast<int>(cam->viewport.y * h),
                         static_cast<int>(cam->viewport.w * w), static_cast<int>(cam->viewport.h * h), Mat4(1.f), {}};
            if (p.vw <= 0 || p.vh <= 0) continue;
            const int interval = cam->mirrored ? std::max(cam->refreshInterval, quality.mirrorRefresh) : cam->refreshInterval;
            if (interval > 1) {
                ViewCache& cache = viewCaches[cam];
                if (ensureCache(cache, p.vw, p.vh)) {
                    cache.seen = frame;
                    p.cache = &cache;
                    p.redraw = refreshDue(frame, interval, phase++, cache.hasPicture);
                }
            }
            const float aspect = static_cast<float>(p.vw) / static_cast<float>(p.vh);
            Mat4 proj = cappedProjection(*cam, aspect, light.fogEnd);
            if (cam->mirrored) proj = glm::scale(Mat4(1.f), Vec3{-1.f, 1.f, 1.f}) * proj;
            p.viewProj = proj * cam->view();
            const CullView view = cullViewOf(*cam, aspect, light.fogEnd);
            if (p.redraw) p.batches = batch(quality.culling ? &view : nullptr, view.eye, false);
            plans.push_back(std::move(p));
        }
        // Views gone from the world let their pictures go.
        for (auto it = viewCaches.begin(); it != viewCaches.end();) {
            if (it->second.seen == frame) {
                ++it;
            } else {
                releaseCache(it->second);
                it = viewCaches.erase(it);
            }
        }
        // The shadow follows the main camera (else the widest view).
        const Camera* main = nullptr;
        for (Camera* c : cameras)
            if (c->isMain) main = c;
        if (!main)
            main = *std::max_element(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
                return a->viewport.w * a->viewport.h < b->viewport.w * b->viewport.h;
            });
        bool shadows = quality.shadows;
        if (shadows) ensureShadow(quality.shadowMapSize);
        shadows = shadows && quality.shadows;
        Mat4 lightVp(1.f);
        ViewBatches casters;
        if (shadows) {
            lightVp = lightViewProj(*main, light);
            CullView lv;
            lv.frustum = Frustum::fromViewProjection(lightVp);
            casters = batch(&lv, main->object().position(), true);
        }
        uploadInstances();
        // Redrawn only when the light's box or a caster moved.
        if (shadows) {
            const uint64_t key = shadowKey(casters, lightVp);
            if (key != lastShadowKey) drawShadowMap(casters, lightVp);
            lastShadowKey = key;
        } else {
            lastShadowKey = 0;
        }
        glViewport(0, 0, w, h);
        // Views kept between redraws go first, into frames of their own,
        // so the rasteriser has them done by the time they are copied in.
        for (const CameraPlan& p : plans) {
            if (!p.cache || !p.redraw) continue;
            drawCamera(world, p, shadows, lightVp, p.cache->fbo);
            p.cache->hasPicture = true;
        }
        openTarget();
        for (const CameraPlan& p : plans) {
            if (!p.cache) {
                drawCamera(world, p, shadows, lightVp, target);
                continue;
            }
            drawCachedView(*p.cache, p.vx, p.vy, target);
        }
    }
    ++frame;
    if (offscreen) drawFxaa(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    drawCalls += ui.paint(world, w, h);
    triangles += ui.triangles();
}

GlRenderer::GlRenderer(const GraphicsQuality& quality) : impl_(std::make_unique<Impl>(quality)) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) { impl_->render(world, width, height); }

std::vector<uint8_t> GlRenderer::readFrame(int& width, int& height) const {
    const Impl& r = *impl_;
    width = r.frameW, height = r.frameH;
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0) return out;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows start at the bottom.
    out.resize(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride, out.data() + static_cast<size_t>(y) * stride);
    // The window has no alpha worth keeping.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

const GraphicsQuality& GlRenderer::quality() const { return impl_->quality; }
void GlRenderer::setQuality(const GraphicsQuality& quality) { impl_->quality = quality; }
int GlRenderer::drawCalls() const { return impl_->drawCalls; }
int64_t GlRenderer::triangles() const { return impl_->triangles; }

}  // namespace engine
