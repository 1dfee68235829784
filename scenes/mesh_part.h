#pragma once
// One primitive part of a model: a child object with a mesh and a material.
#include <string>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

inline engine::Object& meshPart(engine::Object& parent, const std::string& name, engine::Primitive mesh,
                                engine::Vec3 size, engine::Vec3 at, const engine::MaterialRef& material) {
    engine::Object& o = parent.createChild(name);
    o.setLocalPosition(at);
    auto& mr = o.add<engine::MeshRenderer>();
    mr.mesh = mesh;
    mr.size = size;
    mr.material = material;
    return o;
}

}  // namespace scenes
