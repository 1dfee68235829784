// The shadow map pass: one depth-only view from the light, in a box that
// follows the main camera, redrawn only when the light or a caster moved.
#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer_impl.h"
#include "engine/render/lighting.h"

namespace engine {

void GlRenderer::Impl::releaseShadow() {
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    shadowFbo = shadowTex = 0;
    shadowSize = 0;
    lastShadowKey = 0;
}

void GlRenderer::Impl::ensureShadow(int size) {
    if (shadowFbo && shadowSize == size) return;
    releaseShadow();
    shadowSize = size;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Hardware comparison with linear filtering: a soft 2x2 edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::warning("shadow map unavailable; drawing without shadows");
        quality.shadows = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The light's view: an orthographic box around a point ahead of the
// main camera, snapped to whole texels so shadows do not crawl.
Mat4 GlRenderer::Impl::lightViewProj(const Camera& main, const Lighting& light) const {
    const float extent = quality.shadowExtent;
    Vec3 ahead = main.object().forward();
    ahead.y = 0.f;
    if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
    Vec3 centre = main.object().position() + ahead * (extent * 0.5f);
    // On a 2 m grid: a slowly turning camera leaves the map as it was.
    centre = {std::round(centre.x / 2.f) * 2.f, 0.f, std::round(centre.z / 2.f) * 2.f};
    const Vec3 towards = glm::normalize(light.towardsLight);
    const Vec3 up = std::abs(towards.y) > 0.99f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
    Mat4 view = glm::lookAtRH(centre + towards * 150.f, centre, up);
    const float texel = 2.f * extent / static_cast<float>(shadowSize);
    const Vec4 c = view * Vec4(centre, 1.f);
    view = glm::translate(Mat4(1.f), Vec3{std::round(c.x / texel) * texel - c.x, std::round(c.y / texel) * texel - c.y, 0.f}) * view;
    return glm::orthoRH_NO(-extent, extent, -extent, extent, 1.f, 300.f) * view;
}

// A fingerprint of the shadow pass's input (FNV-1a over the light's
// matrix and every caster's instance).
uint64_t GlRenderer::Impl::shadowKey(const ViewBatches& casters, const Mat4& lightVp) const {
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(shadowSize);
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&lightVp[0][0], sizeof(float) * 16);
    for (const Batch& b : casters.opaque) {
        mix(&b.mesh, sizeof b.mesh);
        for (size_t i = b.first; i < b.first + b.count; ++i) mix(upload[i].model, sizeof upload[i].model);
    }
    return h;
}

void GlRenderer::Impl::drawShadowMap(const ViewBatches& casters, const Mat4& lightVp) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(depthProgram, "uViewProj"), 1, GL_FALSE, &lightVp[0][0]);
    for (const Batch& b : casters.opaque) drawBatch(b);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine
