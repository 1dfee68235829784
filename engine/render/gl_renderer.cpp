#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_util.h"
#include "engine/render/lighting.h"
#include "engine/render/meshes.h"
#include "engine/render/ui_painter.h"

namespace engine {
namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmissive;  // rgb glow, w unlit
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vEmissive;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // The inverse transpose of rotation x scale, without a matrix inverse per vertex.
    mat3 m = mat3(aModel);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor;
    vEmissive = aEmissive;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vEmissive;
uniform vec3 uTowardsLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, uTowardsLight), 0.0);
    // A little light from the side faces so box edges read apart.
    float side = 0.08 * abs(n.x);
    vec3 lit = vEmissive.w > 0.5 ? vColor.rgb : vColor.rgb * (uAmbient + uLight * d + side);
    lit += vEmissive.rgb;
    float f = clamp((length(vWorld - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, f), vColor.a);
}
)";

struct Instance {
    float model[16];
    float color[4];
    float emissive[4];  // rgb glow, then 1 for unlit
};

constexpr int kShapes = 5;
constexpr int kBuckets = kShapes * 2 * 2;  // shape x smooth x transparent

int bucketOf(Primitive p, bool smooth, bool transparent) {
    return (static_cast<int>(p) * 2 + (smooth ? 1 : 0)) * 2 + (transparent ? 1 : 0);
}

}  // namespace

unsigned compileProgram(const char* vs, const char* fs) {
    auto stage = [](GLenum type, const char* src) {
        GLuint s = glCreateShader(type);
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

struct GlRenderer::Impl {
    GLuint program = 0;
    std::array<GLuint, kShapes * 2> vao{}, vbo{}, ebo{};
    std::array<GLsizei, kShapes * 2> vertexCount{};
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint fbo = 0, colorTex = 0, depthRb = 0;
    int fboW = 0, fboH = 0;
    int drawCalls = 0;
    int64_t triangles = 0;
    std::array<std::vector<Instance>, kBuckets> buckets;
    UiPainter ui;

    Impl() {
        program = compileProgram(kMeshVs, kMeshFs);
        glGenBuffers(1, &instanceVbo);
        for (int shape = 0; shape < kShapes; ++shape)
            for (int smooth = 0; smooth < 2; ++smooth) {
                const int m = shape * 2 + smooth;
                // Indexed, so the rasteriser shades each shared corner once.
                std::vector<MeshVertex> verts;
                std::vector<GLushort> indices;
                std::map<std::array<float, 6>, GLushort> seen;
                for (const MeshVertex& v : buildPrimitive(static_cast<Primitive>(shape), smooth != 0)) {
                    const std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
                    auto [it, fresh] = seen.try_emplace(key, static_cast<GLushort>(verts.size()));
                    if (fresh) verts.push_back(v);
                    indices.push_back(it->second);
                }
                vertexCount[m] = static_cast<GLsizei>(indices.size());
                glGenVertexArrays(1, &vao[m]);
                glGenBuffers(1, &vbo[m]);
                glBindVertexArray(vao[m]);
                glBindBuffer(GL_ARRAY_BUFFER, vbo[m]);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                             GL_STATIC_DRAW);
                glGenBuffers(1, &ebo[m]);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo[m]);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                             GL_STATIC_DRAW);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
                glEnableVertexAttribArray(1);
                glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                      reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
                glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
                for (int i = 2; i <= 7; ++i) {
                    glEnableVertexAttribArray(static_cast<GLuint>(i));
                    glVertexAttribDivisor(static_cast<GLuint>(i), 1);
                }
            }
        glBindVertexArray(0);
    }

    ~Impl() {
        glDeleteProgram(program);
        glDeleteVertexArrays(static_cast<GLsizei>(vao.size()), vao.data());
        glDeleteBuffers(static_cast<GLsizei>(vbo.size()), vbo.data());
        glDeleteBuffers(static_cast<GLsizei>(ebo.size()), ebo.data());
        glDeleteBuffers(1, &instanceVbo);
        releaseFrame();
    }

    void releaseFrame() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorTex) glDeleteTextures(1, &colorTex);
        if (depthRb) glDeleteRenderbuffers(1, &depthRb);
        fbo = colorTex = depthRb = 0;
    }

    void ensureFrame(int w, int h) {
        if (fbo && w == fboW && h == fboH) return;
        releaseFrame();
        fboW = w, fboH = h;
        glGenTextures(1, &colorTex);
        glBindTexture(GL_TEXTURE_2D, colorTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log::error("offscreen frame is incomplete");
    }

    // Gathers every visible model once per frame; all cameras share the upload.
    void collect(World& world, const Vec3& eye, std::vector<size_t>& offsets) {
        for (auto& b : buckets) b.clear();
        for (MeshRenderer* mr : world.findComponents<MeshRenderer>()) {
            if (!mr->enabled()) continue;
            const Material* mat = mr->material.get();
            const Color c = mat ? mat->color : Color{1.f, 0.f, 1.f, 1.f};
            const bool smooth = mat && mat->smooth;
            Instance inst{};
            const Mat4 m = mr->object().worldMatrix() * glm::scale(Mat4(1.f), mr->size);
            std::copy(&m[0][0], &m[0][0] + 16, inst.model);
            inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
            if (mat) {
                inst.emissive[0] = mat->emissive.r, inst.emissive[1] = mat->emissive.g, inst.emissive[2] = mat->emissive.b;
                inst.emissive[3] = mat->unlit ? 1.f : 0.f;
            }
            buckets[static_cast<size_t>(bucketOf(mr->mesh, smooth, c.a < 0.999f))].push_back(inst);
        }
        // Near models first, so the depth test spares the software rasteriser
        // from shading what they hide.
        auto dist = [&eye](const Instance& i) {
            const float dx = i.model[12] - eye.x, dy = i.model[13] - eye.y, dz = i.model[14] - eye.z;
            return dx * dx + dy * dy + dz * dz;
        };
        for (int b = 0; b < kBuckets; b += 2)
            std::sort(buckets[static_cast<size_t>(b)].begin(), buckets[static_cast<size_t>(b)].end(),
                      [&](const Instance& x, const Instance& y) { return dist(x) < dist(y); });
        size_t total = 0;
        offsets.assign(kBuckets + 1, 0);
        for (int b = 0; b < kBuckets; ++b) {
            offsets[static_cast<size_t>(b)] = total;
            total += buckets[static_cast<size_t>(b)].size();
        }
        offsets[kBuckets] = total;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        if (total > instanceCapacity) {
            instanceCapacity = std::max<size_t>(total, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphan the old storage so the driver need not wait for last frame's draws.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
        }
        for (int b = 0; b < kBuckets; ++b) {
            const auto& v = buckets[static_cast<size_t>(b)];
            if (v.empty()) continue;
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offsets[static_cast<size_t>(b)] * sizeof(Instance)),
                            static_cast<GLsizeiptr>(v.size() * sizeof(Instance)), v.data());
        }
    }

    void drawCamera(World& world, const Camera& cam, const std::vector<size_t>& offsets, int w, int h) {
        const int vx = static_cast<int>(cam.viewport.x * w), vy = static_cast<int>(cam.viewport.y * h);
        const int vw = static_cast<int>(cam.viewport.w * w), vh = static_cast<int>(cam.viewport.h * h);
        if (vw <= 0 || vh <= 0) return;
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.f);
        glClear(cam.clearDepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        Mat4 proj = cam.projection(static_cast<float>(vw) / static_cast<float>(vh));
        if (cam.mirrored) proj = glm::scale(Mat4(1.f), Vec3{-1.f, 1.f, 1.f}) * proj;
        const Mat4 viewProj = proj * cam.view();
        const Lighting& light = world.system<Lighting>();
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
        const Vec3 tl = glm::normalize(light.towardsLight);
        glUniform3f(glGetUniformLocation(program, "uTowardsLight"), tl.x, tl.y, tl.z);
        glUniform3f(glGetUniformLocation(program, "uLight"), light.light.r, light.light.g, light.light.b);
        glUniform3f(glGetUniformLocation(program, "uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
        const Vec3 cp = cam.object().position();
        glUniform3f(glGetUniformLocation(program, "uCameraPos"), cp.x, cp.y, cp.z);
        glUniform3f(glGetUniformLocation(program, "uFogColor"), cam.clearColor.r, cam.clearColor.g, cam.clearColor.b);
        glUniform2f(glGetUniformLocation(program, "uFog"), light.fogStart, light.fogEnd);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        for (int pass = 0; pass < 2; ++pass) {
            const bool transparent = pass == 1;
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            for (int shape = 0; shape < kShapes; ++shape)
                for (int smooth = 0; smooth < 2; ++smooth) {
                    const auto b = static_cast<size_t>(bucketOf(static_cast<Primitive>(shape), smooth != 0, transparent));
                    const auto count = static_cast<GLsizei>(buckets[b].size());
                    if (!count) continue;
                    const auto m = static_cast<size_t>(shape * 2 + smooth);
                    glBindVertexArray(vao[m]);
                    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
                    const size_t base = offsets[b] * sizeof(Instance);
                    for (int col = 0; col < 4; ++col)
                        glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                              reinterpret_cast<void*>(base + sizeof(float) * 4 * static_cast<size_t>(col)));
                    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
                    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                          reinterpret_cast<void*>(base + offsetof(Instance, emissive)));
                    glDrawElementsInstanced(GL_TRIANGLES, vertexCount[m], GL_UNSIGNED_SHORT, nullptr, count);
                    ++drawCalls;
                    triangles += static_cast<int64_t>(vertexCount[m] / 3) * count;
                }
            if (transparent) {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        glBindVertexArray(0);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(World& world, int width, int height) {
    Impl& r = *impl_;
    r.drawCalls = 0;
    r.triangles = 0;
    r.ensureFrame(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, r.fbo);
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto cameras = world.findComponents<Camera>();
    std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (!cameras.empty()) {
        std::vector<size_t> offsets;
        // Sorted for the camera that covers the most of the screen.
        const Camera* widest = *std::max_element(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
            return a->viewport.w * a->viewport.h < b->viewport.w * b->viewport.h;
        });
        r.collect(world, widest->object().position(), offsets);
        for (Camera* cam : cameras) r.drawCamera(world, *cam, offsets, width, height);
    }
    glViewport(0, 0, width, height);
    r.drawCalls += r.ui.paint(world, width, height);
    r.triangles += r.ui.triangles();
}

void GlRenderer::present(int width, int height) {
    Impl& r = *impl_;
    if (!r.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, r.fboW, r.fboH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> GlRenderer::readFrame(int& width, int& height) const {
    const Impl& r = *impl_;
    width = r.fboW, height = r.fboH;
    std::vector<uint8_t> out;
    if (!r.fbo) return out;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    out.resize(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride, out.data() + static_cast<size_t>(y) * stride);
    return out;
}

int GlRenderer::drawCalls() const { return impl_->drawCalls; }
int64_t GlRenderer::triangles() const { return impl_->triangles; }

}  // namespace engine
