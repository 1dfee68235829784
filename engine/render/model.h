#pragma once
// A made model read from a glTF 2.0 file (.glb, or .gltf with its buffers
// embedded): the node tree with names and poses, each node's meshes by
// material, the materials' colours, skins and animations. Positions are
// taken in the game's own axes (x right, y up, z forward), which is how
// the model scripts write them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct ModelMaterial {
    std::string name;
    Color color = colors::white;  // sRGB, as the game's colours are
    Color emissive = colors::black;
};

/// One mesh of a node, drawn with one material (-1: none given).
struct ModelPrimitive {
    MeshRef mesh;
    int material = -1;
};

struct ModelNode {
    std::string name;
    Vec3 translation{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
    std::vector<ModelPrimitive> primitives;
    std::vector<int> children;
    int skin = -1;
};

struct ModelSkin {
    std::vector<int> joints;           // node indices
    std::vector<Mat4> inverseBind;     // one per joint
};

struct AnimationChannel {
    enum class Path { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Translation;
    std::vector<float> times;   // seconds, rising
    std::vector<Vec4> values;   // xyz, or a quaternion as (x, y, z, w)
};

struct ModelAnimation {
    std::string name;
    float duration = 0.f;
    std::vector<AnimationChannel> channels;
};

struct Model {
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelMaterial> materials;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;

    /// Every triangle of every mesh, as drawn with all parts shown.
    int64_t triangles() const;
    /// The first node of that name, or -1.
    int findNode(std::string_view name) const;
    const ModelAnimation* findAnimation(std::string_view name) const;
};

struct ModelLoad {
    std::shared_ptr<const Model> model;  // null on failure
    std::string error;                   // one line when model is null
};

/// A mesh made in code or read from a file, numbered for the renderer; a
/// mesh alike in every vertex to one already in use is that one, so the
/// renderer draws all their copies in one call. A new one read from a file
/// (`simpler`) gets its simpler copy (simplifiedCopy in meshes.h) here, once.
MeshRef shareMesh(std::shared_ptr<Mesh> mesh, bool simpler = false);
/// Off for a run that draws nothing (headless): shared meshes are then not
/// looked over for what only drawing needs (`Mesh::closed` stays false, and
/// no mesh gets a coarse copy).
/// Set before the first mesh is shared.
void setMeshesDrawn(bool drawn);

/// Reads a model from the bytes of a .glb or a self-contained .gltf. Checks
/// what the renderer relies on: every accessor inside its buffer, one count
/// for all attributes of a mesh, indices inside the vertices, images that
/// decode, joints inside their skin.
ModelLoad parseModel(const std::vector<uint8_t>& bytes);
/// Reads a model file.
ModelLoad loadModelFile(const std::filesystem::path& file);

/// A model of the game's data (a path under the data folder such as
/// "models/bus_0.glb"), read once a run. A model that does not load ends
/// the program: one error line naming it, exit status 1. A bus nobody can
/// see is worse than no game.
std::shared_ptr<const Model> requireModel(std::string_view relative);

/// Starts reading and parsing these models of the game's data (paths as for
/// requireModel) on a thread of their own, in this order, so requireModel
/// mostly finds them parsed. What each becomes, and any error, is still
/// requireModel's, in the order the game asks for them.
void prefetchModels(std::vector<std::string> relatives);

}  // namespace engine
