/*
 * Turns a loaded Model's node tree into objects with renderers, materials and skin poses.
 * instantiateModel makes the top object and lets build walk down the tree, noting each node's
 * object in a table by node index. bindSkins runs after the whole walk, because a joint may sit
 * anywhere in the tree. A coarse copy gets no object, so its table entry stays null and its mesh
 * goes to the sibling it stands in for.
 */
#include "engine/render/model_instance.h"

#include <map>
#include <string_view>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skin_pose.h"

namespace engine {
namespace {

constexpr std::string_view kCoarse = "Coarse";

// The sibling of `part` under `parent` that is its coarse copy, if any.
const ModelNode* coarseCopy(const Model& model, const ModelNode& parent, const ModelNode& part) {
    // A part with several meshes has a renderer for each, and one copy could not serve them all.
    if (part.primitives.size() != 1) return nullptr;
    for (int c : parent.children) {
        const ModelNode& n = model.nodes[static_cast<size_t>(c)];
        // "wheel" (5 letters) matches "wheelCoarse" (11) and nothing longer, since the lengths
        // must add up exactly. The first match among the children wins.
        if (n.primitives.size() == 1 && n.name.size() == part.name.size() + kCoarse.size() && n.name.rfind(part.name, 0) == 0 &&
            std::string_view(n.name).substr(part.name.size()) == kCoarse)
            return &n;
    }
    return nullptr;
}

// `node` is the coarse copy of one of its siblings (so not made itself).
bool coarseOf(const Model& model, const ModelNode& parent, const ModelNode& node) {
    // Compares addresses, not names, so `node` must be a reference into model.nodes. A second
    // sibling with the same coarse name is not the one found and is built as an ordinary part.
    for (int c : parent.children)
        if (coarseCopy(model, parent, model.nodes[static_cast<size_t>(c)]) == &node) return true;
    return false;
}

void build(const Model& model, int index, Object& o, const ModelMaterialFor& materialFor, std::vector<Object*>* nodes) {
    const ModelNode& node = model.nodes[static_cast<size_t>(index)];
    if (nodes) (*nodes)[static_cast<size_t>(index)] = &o;
    o.setLocalPosition(node.translation);
    o.setLocalRotation(node.rotation);
    o.setLocalScale(node.scale);
    for (size_t k = 0; k < node.primitives.size(); ++k) {
        const ModelPrimitive& p = node.primitives[k];
        // bindSkins finds these children again by the "<name>." prefix, so the two must change
        // together.
        Object& holder = node.primitives.size() == 1 ? o : o.createChild(node.name + "." + std::to_string(k));
        auto& mr = holder.add<MeshRenderer>();
        mr.geometry = p.mesh;
        mr.coarse = p.mesh->coarse;  // for the views that ask for it only: its own switch stays off
        const ModelMaterial* mat = p.material >= 0 ? &model.materials[static_cast<size_t>(p.material)] : nullptr;
        // The caller's function may be absent or may return null for a material it does not
        // handle; both end at the model's own colours.
        mr.material = materialFor ? materialFor(mat) : modelMaterial(model, mat);
        if (!mr.material) mr.material = modelMaterial(model, mat);
    }
    for (int c : node.children) {
        const ModelNode& child = model.nodes[static_cast<size_t>(c)];
        // Skips the copy's whole subtree as well.
        if (coarseOf(model, node, child)) continue;
        build(model, c, o.createChild(child.name), materialFor, nodes);
    }
    // Each part with a coarse copy among its siblings: the copy's mesh.
    for (int c : node.children) {
        const ModelNode& child = model.nodes[static_cast<size_t>(c)];
        // Needs the loop above to have filled the table. This replaces the loader's simpler mesh
        // that was set as `coarse` when the part was built.
        if (const ModelNode* copy = coarseCopy(model, node, child); copy && nodes && (*nodes)[static_cast<size_t>(c)])
            if (auto* mr = (*nodes)[static_cast<size_t>(c)]->get<MeshRenderer>()) mr->coarse = copy->primitives.front().mesh;
    }
}

// Each skinned node bends its meshes by its skin's joints.
void bindSkins(const Model& model, const std::vector<Object*>& objects) {
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        if (node.skin < 0 || !objects[i] || node.primitives.empty()) continue;
        const ModelSkin& skin = model.skins[static_cast<size_t>(node.skin)];
        Object& o = *objects[i];
        auto& pose = o.add<SkinPose>();
        // The order must stay the skin's own, because the bind matrices and the vertices' joint
        // numbers both count by it.
        for (int j : skin.joints) pose.joints.emplace_back(objects[static_cast<size_t>(j)]);
        pose.inverseBind = skin.inverseBind;
        if (auto* r = o.get<MeshRenderer>()) pose.targets.emplace_back(*r);
        // Matches on the node's name rather than the object's, which instantiateModel may have
        // changed for a root.
        for (Object* c : o.children())
            if (c->name().rfind(node.name + ".", 0) == 0)
                if (auto* r = c->get<MeshRenderer>()) pose.targets.emplace_back(*r);
        pose.apply();
    }
}

void setCoarseBeyond(Object& o, float metres) {
    // Only the copies the model brings: the loader's simpler ones stay for
    // the views that ask for coarse meshes (the mirrors far off, the map).
    if (auto* mr = o.get<MeshRenderer>(); mr && mr->coarse && mr->geometry && mr->coarse != mr->geometry->coarse)
        mr->coarseBeyond = metres;
    for (Object* c : o.children()) setCoarseBeyond(*c, metres);
}

}  // namespace

void coarseBeyond(Object& model, float metres) { setCoarseBeyond(model, metres); }

// Materials with the same name in one model share whichever was made first. A null material and a
// nameless one both use the empty name, so they share an entry too.
MaterialRef modelMaterial(const Model& model, const ModelMaterial* material) {
    static std::map<std::pair<const Model*, std::string>, MaterialRef> cache;
    const std::string name = material ? material->name : std::string();
    MaterialRef& m = cache[{&model, name}];
    if (!m) {
        m = makeMaterial(name.empty() ? "Model" : name, material ? material->color : colors::white);
        if (material) m->emissive = material->emissive;
        m->smooth = true;
    }
    return m;
}

Object& instantiateModel(World& world, const Model& model, Object* parent, const std::string& name,
                         const ModelMaterialFor& materialFor, std::vector<Object*>* nodes) {
    std::vector<Object*> own;
    // The coarse copies and the skins need the table even when the caller does not want it.
    if (!nodes) nodes = &own;
    // Sized before build writes by index, and cleared of whatever the caller's vector held.
    nodes->assign(model.nodes.size(), nullptr);
    auto create = [&](std::string n) -> Object& { return parent ? parent->createChild(std::move(n)) : world.create(std::move(n)); };
    if (model.roots.size() == 1) {
        const int r = model.roots.front();
        Object& o = create(name.empty() ? model.nodes[static_cast<size_t>(r)].name : name);
        // This gives the object the root node's own local pose, so a caller placing the model does
        // it afterwards.
        build(model, r, o, materialFor, nodes);
        bindSkins(model, *nodes);
        return o;
    }
    // A model without roots also ends here, as an object with no children. With several roots,
    // their poses go on the children and this object keeps its own.
    Object& o = create(name.empty() ? std::string("Model") : name);
    for (int r : model.roots) build(model, r, o.createChild(model.nodes[static_cast<size_t>(r)].name), materialFor, nodes);
    bindSkins(model, *nodes);
    return o;
}

}  // namespace engine
