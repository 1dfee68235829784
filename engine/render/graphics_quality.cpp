/*
 * Turns comma-separated text or a fixed preset into a set of quality values. Presets and the
 * environment both start from the struct's defaults and change only what they name; in a list, a
 * later valid entry overwrites an earlier one.
 */
#include "engine/render/graphics_quality.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

void GraphicsQuality::apply(const std::string& settings) {
    std::stringstream in(settings);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        char* end = nullptr;
        // Taken before the integer parse, which would stop at the dot of "0.7" and drop the entry.
        if (key == "scale") {
            const float f = std::strtof(value.c_str(), &end);
            // strtof also accepts "nan", which clamp would let through.
            if (!value.empty() && *end == '\0' && std::isfinite(f)) renderScale = std::clamp(f, 0.5f, 1.f);
            continue;
        }
        const long n = std::strtol(value.c_str(), &end, 10);
        // An empty value also leaves end on the terminator, so it needs its own test.
        if (value.empty() || *end != '\0') continue;
        // Counts round down to a supported step: msaa=3 gives 2, mirrors=3 gives 2.
        if (key == "shadows") shadows = n != 0;
        else if (key == "sky") sky = n != 0;
        else if (key == "textures") textures = n != 0;
        else if (key == "culling") culling = n != 0;
        else if (key == "fxaa") fxaa = n != 0;
        else if (key == "filmic") filmic = n != 0;
        else if (key == "msaa") msaaSamples = n >= 4 ? 4 : n >= 2 ? 2 : 0;
        else if (key == "mirrors") mirrorRefresh = n >= 4 ? 4 : n >= 2 ? 2 : 1;
        else if (key == "shadowmap") shadowMapSize = static_cast<int>(std::clamp(n, 256L, 4096L));
    }
}

GraphicsQuality presetQuality(QualityPreset preset) {
    GraphicsQuality q;
    switch (preset) {
        case QualityPreset::High: break;
        case QualityPreset::Medium:
            // A quarter of the default's texels.
            q.shadowMapSize = 512;
            q.mirrorRefresh = 2;
            q.renderScale = 0.85f;
            break;
        case QualityPreset::Low:
            q.shadows = false;
            q.fxaa = false;
            q.mirrorRefresh = 4;
            q.renderScale = 0.7f;
            break;
    }
    return q;
}

GraphicsQuality GraphicsQuality::fromEnvironment() {
    GraphicsQuality q;
    // getenv gives null when unset, and the defaults stand.
    if (const char* env = std::getenv("TERMINUS_GRAPHICS")) q.apply(env);
    return q;
}

}  // namespace engine
