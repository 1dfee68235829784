#pragma once
// GLSL of the 3D view: lit models, the shadow map's depth pass, the sky and
// the post pass. Bodies only: compileProgram puts the version line (and a
// model's feature defines) in front.
namespace engine::shaders {

// The model shader's features (see shader_variant.h) are compiled in by
// TEXTURED, SHADOWED, SKINNED and EMISSIVE; FILMIC (graphics quality
// `filmic`) builds every variant with the filmic look, FOGGED with the fog
// (left out for a view that sees nothing as far as the fog's start). A skinned mesh carries four
// joint indices and four weights a vertex; each joint's matrix takes the
// mesh from its rest pose into the model's space.
inline const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmissive;  // rgb glow, w unlit
layout(location = 8) in float aTexture;
layout(location = 11) in vec4 aTint;  // made models: rgb their parts' colours, a baked occlusion; 1 elsewhere
layout(location = 12) in vec3 aColorLinear;  // the two colours in linear light, raised to 2.2 on the CPU
layout(location = 13) in vec3 aTintLinear;
#ifdef SKINNED
layout(location = 9) in uvec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uJoints[MAX_JOINTS];
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLight;
out vec3 vColor;
out float vAlpha;
out vec4 vEmissive;
flat out int vTexture;
#ifdef TEXTURED
uniform float uTile[7];
flat out float vTile;  // the layer's tile, looked up once a corner rather than per pixel
#endif
out float vOcclusion;
#if defined(FILMIC) && !defined(TEXTURED)
out vec3 vLinear;  // the colour in linear space, worked out per corner rather than per pixel
#endif
void main() {
#ifdef SKINNED
    mat4 model = aModel * (aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] +
                           aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w]);
#else
    mat4 model = aModel;
#endif
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // The inverse transpose of rotation x scale, without a matrix inverse per vertex.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vColor = aColor.rgb * aTint.rgb;
    vAlpha = aColor.a;
#if defined(FILMIC) && !defined(TEXTURED)
    vLinear = aColorLinear * aTintLinear;
#endif
    vOcclusion = aTint.a;
    vEmissive = aEmissive;
    vTexture = int(aTexture + 0.5);
#ifdef TEXTURED
    vTile = uTile[clamp(vTexture, 0, 6)];
#endif
#ifdef SHADOWED
    vLight = (uLightViewProj * w).xyz * 0.5 + 0.5;
#else
    vLight = vec3(0.0);
#endif
    gl_Position = uViewProj * w;
}
)";

// Texture layers: 0 none (no picture), 1 asphalt, 2 kerb, 3 pavement, 4 grass, 5 facade, 6 shop front; the array holds 1-6.
inline const char* kMeshFs = R"(in vec3 vNormal;
in vec3 vWorld;
in vec3 vLight;
in vec3 vColor;
in float vAlpha;  // apart from the colour: the filmic untextured builds read only this of it
in vec4 vEmissive;
flat in int vTexture;
#ifdef TEXTURED
flat in float vTile;
#endif
in float vOcclusion;
#if defined(FILMIC) && !defined(TEXTURED)
in vec3 vLinear;
#endif
uniform vec3 uTowardsLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uTile[7];
uniform sampler2DArray uTextures;
uniform sampler2DShadow uShadow;
out vec4 fragColor;

vec3 albedo(vec3 n) {
#ifndef TEXTURED
    return vColor;
#else
    int layer = vTexture;
    if (layer == 0) return vColor;
    vec3 an = abs(n);
    bool top = an.y > 0.7;
    // Façades: roofs stay plain, the ground floor gets shop fronts; pavement sides are kerbs.
    if (layer == 5 && top) return vColor;
    if (layer == 5 && vWorld.y < 4.2) layer = 6;
    if (layer == 3 && !top) layer = 2;
    vec2 uv = top ? vWorld.xz : (an.x > an.z ? vec2(vWorld.z, vWorld.y) : vec2(vWorld.x, vWorld.y));
    if (layer == 6) uv.y -= 0.2;
    // Only the layers swapped above have a tile other than their own.
    float tile = layer == 6 ? uTile[6] : layer == 2 && vTexture == 3 ? uTile[2] : vTile;
    vec4 t = texture(uTextures, vec3(uv / tile, float(layer - 1)));  // no picture for layer 0
    return mix(t.rgb, vColor * t.rgb * 2.0, t.a);
#endif
}

float sunlight() {
#ifndef SHADOWED
    return 1.0;
#else
    // Fades out towards the map's edge, so its border never shows; beyond
    // the edge the fade is nothing, full sun, so the bounds need no test of
    // their own (nothing stands 150 m above or below the window's middle,
    // where the map's depth runs out).
    vec2 e = min(vLight.xy, 1.0 - vLight.xy);
    float fade = clamp(min(e.x, e.y) * 12.0, 0.0, 1.0);
    float lit = texture(uShadow, vec3(vLight.xy, vLight.z - 0.0015));
    return mix(1.0, lit, fade);
#endif
}

#ifdef FILMIC
// pow(c, 1.0 / 2.2) on [0, 1] within 0.22 of one 8-bit step, out of two
// square roots: a software rasteriser works a pow out as a logarithm and an
// exponential, several times the cost of a root.
vec3 gammaOut(vec3 c) {
    vec3 s = sqrt(c), q = sqrt(s);
    return q * (0.04392547 - 0.32837971 * s) + s * 1.18589924 + c * 0.09881123;
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, uTowardsLight), 0.0);
    // A little light from the side faces so box edges read apart.
    float side = 0.08 * abs(n.x);
    vec3 base = albedo(n);
#ifdef FILMIC
    // Light added up in linear space: hemisphere ambient (sky above, ground
    // below) darkened by the baked occlusion, the sun, then a tone curve.
    // uAmbient and uLight come in linear already.
#ifdef TEXTURED
    // pow(base, 2.2) within 0.0013: a software rasteriser spends more on
    // one pow per channel than on the texture read.
    vec3 a = base * base * (0.6514 + base * (0.5210 - 0.1737 * base));
#else
    vec3 a = vLinear;
#endif
    vec3 sky = mix(vec3(0.5, 0.46, 0.4), vec3(1.1, 1.12, 1.22), 0.5 + 0.5 * n.y);
    vec3 x = a * (uAmbient * sky * vOcclusion + uLight * d * (d > 0.0 ? sunlight() : 1.0) + side * 0.3) * 1.8;
    vec3 shaded = gammaOut(clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0));
#else
    vec3 shaded = base * (uAmbient + uLight * d * (d > 0.0 ? sunlight() : 1.0) + side);
#endif
#ifdef EMISSIVE
    vec3 lit = vEmissive.w > 0.5 ? base : shaded;
    lit += vEmissive.rgb;
#else
    vec3 lit = shaded;
#endif
#ifdef FOGGED
    float f = clamp((length(vWorld - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, f), vAlpha);
#else
    // Nothing in the view reaches the fog's start: it would add nothing.
    fragColor = vec4(lit, vAlpha);
#endif
}
)";

inline const char* kDepthVs = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)";

inline const char* kDepthFs = R"(void main() {}
)";

// A full-screen triangle at the far plane: only where nothing was drawn.
// The view ray is found per corner and interpolated.
inline const char* kSkyVs = R"(uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// FILMIC adds a sun where the light comes from and two layers of soft
// cloud, drifting, thinned towards the horizon.
inline const char* kSkyFs = R"(in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uTowardsLight;
uniform float uTime;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec3 r = normalize(vRay);
    float up = clamp(r.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, sqrt(up));
#ifdef FILMIC
    float s = max(dot(r, normalize(uTowardsLight)), 0.0);
    // s^900 and s^12 by squaring: a pow costs a software rasteriser a
    // logarithm and an exponential each.
    float s4 = s * s;
    s4 *= s4;
    float s128 = s4 * s4;  // s^8
    s128 *= s128, s128 *= s128, s128 *= s128, s128 *= s128;
    float s256 = s128 * s128, s512 = s256 * s256;
    c += vec3(1.0, 0.9, 0.7) * (s512 * s256 * s128 * s4 * 2.0 + s4 * s4 * s4 * 0.18);
    vec2 uv = r.xz / (max(r.y, 0.0) + 0.08) * 0.9 + vec2(uTime * 0.004, 0.0);
    float k = noise(uv) * 0.65 + noise(uv * 2.7 + 3.1) * 0.35;
    float cover = smoothstep(0.5, 0.78, k) * smoothstep(0.01, 0.25, r.y);
    c = mix(c, vec3(0.97, 0.97, 1.0), cover * 0.85);
#endif
    fragColor = vec4(c, 1.0);
}
)";

// Fast approximate antialiasing over the finished 3D view: blends along
// edges found by luma contrast, leaves flat areas alone.
inline const char* kPostVs = R"(out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The post pass's own: rectangles of the window (corners in clip space),
// so the pixels opaque panels hide are not worked out at all.
inline const char* kPostRectsVs = R"(layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// A software rasteriser runs both sides of every branch, and a filtered
// read costs it several whole-texel ones, so this reads five texels, the
// pixel and its four neighbours, and nothing else: they find the edge and
// its direction, and the blend along it that takes the step away is worked
// out from the same texels (a diagonal run takes some of both pairs).
inline const char* kFxaaFs = R"(uniform sampler2D uFrame;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uFrame, p, 0).rgb;
    vec3 cN = texelFetch(uFrame, p + ivec2(0, 1), 0).rgb;
    vec3 cS = texelFetch(uFrame, p + ivec2(0, -1), 0).rgb;
    vec3 cE = texelFetch(uFrame, p + ivec2(1, 0), 0).rgb;
    vec3 cW = texelFetch(uFrame, p + ivec2(-1, 0), 0).rgb;
    float lN = luma(cN), lS = luma(cS), lE = luma(cE), lW = luma(cW);
    float lM = luma(m);
    float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
    float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
    // Along the edge: at right angles to the luma's slope.
    vec2 dir = vec2(lS - lN, lE - lW) * 2.0;
    float reduce = max((lN + lS + lE + lW) * 0.03125, 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    // How far along the edge the blend reaches, a sixth of the way, in texels.
    vec2 f = abs(clamp(dir * rcpMin, vec2(-4.0), vec2(4.0)) * (1.0 / 6.0));
    vec3 across = 0.5 * (cE + cW), upDown = 0.5 * (cN + cS);
    vec3 a = (1.0 - f.x) * (1.0 - f.y) * m + f.x * (1.0 - f.y) * across + (1.0 - f.x) * f.y * upDown +
             f.x * f.y * 0.5 * (across + upDown);
    float edge = step(max(0.05, lMax * 0.125), lMax - lMin);
    fragColor = vec4(mix(m, a, edge), 1.0);
}
)";

// The 3D view drawn smaller than the window, scaled up with filtered reads.
inline const char* kUpscaleFs = R"(
in vec2 vUv;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uFrame, vUv).rgb, 1.0); }
)";

inline const char* kCopyFs = R"(uniform sampler2D uFrame;
uniform ivec2 uOffset;  // where the picture's first texel goes
out vec4 fragColor;
void main() { fragColor = vec4(texelFetch(uFrame, ivec2(gl_FragCoord.xy) - uOffset, 0).rgb, 1.0); }
)";

}  // namespace engine::shaders
