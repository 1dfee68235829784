#pragma once
// A material is shared: setting its colour changes every model that uses it
// (a bus's paint is its body material's colour).
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/surface_textures.h"

namespace engine {

struct Material {
    std::string name;
    Color color = colors::white;
    /// Smooth shading (normals averaged) rather than flat faces.
    bool smooth = false;
    /// Light-emitting surfaces (lamps, screens) ignore the light.
    bool unlit = false;
    /// Light the surface gives off itself (brake lights, head lights): added
    /// after lighting and shadow, so a lit lamp glows even in full sun. Black
    /// is off; switch a light by setting this colour.
    Color emissive = colors::black;
    /// A generated surface pattern, mapped in world metres.
    SurfaceTexture texture = SurfaceTexture::None;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef makeMaterial(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace engine
