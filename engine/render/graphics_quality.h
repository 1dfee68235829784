#pragma once
// Graphics quality: what the renderer spends its time on. Plain data; the
// options screen or the command line fills it, the window platform hands it
// to the renderer. Each look can be switched off on its own, so its cost
// shows in the benchmark.
#include <string>

namespace engine {

struct GraphicsQuality {
    /// One directional shadow map that follows the main camera.
    bool shadows = true;
    /// Texels per side of the shadow map.
    int shadowMapSize = 1024;
    /// Metres the shadow map covers to each side of its centre.
    float shadowExtent = 40.f;
    /// A sky gradient from the horizon (the fog's colour) to the zenith.
    bool sky = true;
    /// Smoothed edges by a post pass over the 3D view (cheap on a software
    /// rasteriser, where multisampling costs several times the fill).
    bool fxaa = true;
    /// Multisampled edges: 0 (off), 2 or 4 samples. Read when the window opens.
    int msaaSamples = 0;
    /// Generated surface textures (asphalt, slabs, grass, façades...).
    bool textures = true;
    /// Light added up in linear space and brought to the screen by a tone
    /// curve, ambient from sky and ground (hemisphere) darkened by the
    /// occlusion baked into made models, a sun and clouds in the sky; off,
    /// the plain sRGB sum of ambient and sun.
    bool filmic = true;
    /// Per-camera frustum culling; off only to measure what it saves.
    bool culling = true;
    /// Mirror views redrawn every Nth frame only: 1, 2 or 4 (they show their
    /// last picture in between).
    int mirrorRefresh = 1;
    /// The 3D view drawn at this fraction of the window's size and scaled
    /// up to it (0.5 to 1); the UI stays sharp at the window's own size.
    float renderScale = 1.0f;

    /// Applies a list such as "shadows=0,sky=1,fxaa=1,msaa=2,textures=0,
    /// culling=1,shadowmap=1024,mirrors=2,scale=0.7,filmic=1"; unknown or malformed entries are ignored.
    void apply(const std::string& settings);
    /// The defaults with TERMINUS_GRAPHICS (same form as apply) on top.
    static GraphicsQuality fromEnvironment();

    bool operator==(const GraphicsQuality&) const = default;
};

/// The fixed levels a player can pick. High is the full look (the defaults
/// above); Medium keeps the look but spends less on the extras; Low is for
/// machines that cannot hold 30 frames a second otherwise.
enum class QualityPreset { Low, Medium, High };

GraphicsQuality presetQuality(QualityPreset preset);

/// The render scales the options and the automatic quality step through.
inline constexpr float kRenderScales[] = {1.0f, 0.85f, 0.7f, 0.5f};

}  // namespace engine
