#pragma once
// A model's node tree made into objects: one object per node with the
// node's name and pose, and a MeshRenderer per mesh (on the node itself when
// it has one, on children "<name>.<k>" when it has several). A node with one
// mesh and a sibling "<name>Coarse" with one mesh takes that mesh as its
// `coarse` copy (drawn where the views ask for it, see MeshRenderer), and
// the sibling is not made.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/model.h"

namespace engine {

class World;

/// The game's material for a model's material: a shared one by name, the
/// bus's body, a lamp, ...; `material` is null for meshes that name none.
using ModelMaterialFor = std::function<MaterialRef(const ModelMaterial* material)>;

/// Materials made from the model's own colours, one per model and name,
/// kept for the run (so repeated models batch together).
MaterialRef modelMaterial(const Model& model, const ModelMaterial* material);

/// Builds the model under `parent` (a root object when null). A model with
/// one root node becomes that node's object, renamed `name` when given;
/// several roots go under a new object named `name`.
/// `nodes`, when given, receives the object of each node by node index (for
/// an animator; a coarse copy's is null).
Object& instantiateModel(World& world, const Model& model, Object* parent, const std::string& name,
                         const ModelMaterialFor& materialFor = {}, std::vector<Object*>* nodes = nullptr);

/// Every part under `model` that has a coarse copy draws it beyond `metres`
/// from the eye (or the view's own switch, when nearer).
void coarseBeyond(Object& model, float metres);

}  // namespace engine
