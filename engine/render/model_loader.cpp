// glTF files into Models: tinygltf parses the file and decodes its images;
// here every accessor is checked against its buffer before it is read, so a
// damaged file is one clear error instead of a crash or a garbled bus.
#include "engine/render/model.h"
#include "engine/render/meshes.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/assets.h"
#include "engine/core/fingerprint.h"
#include "engine/core/free_memory.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Failure {
    std::string what;
};

float toSrgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// The bytes of one element of accessor `a`, checked to lie inside its view
// and buffer; calls `each(pointer)` for every element in order.
template <class F>
void forEachElement(const tinygltf::Model& m, int index, const char* what, F&& each) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) throw Failure{std::string(what) + ": no such accessor"};
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse) throw Failure{std::string(what) + ": sparse accessors are not supported"};
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
        throw Failure{std::string(what) + ": accessor " + std::to_string(index) + " has no buffer view"};
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size()))
        throw Failure{std::string(what) + ": buffer view " + std::to_string(a.bufferView) + " has no buffer"};
    const tinygltf::Buffer& b = m.buffers[static_cast<size_t>(v.buffer)];
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (compSize <= 0 || comps <= 0) throw Failure{std::string(what) + ": accessor " + std::to_string(index) + " has an unknown type"};
    const size_t elem = static_cast<size_t>(compSize * comps);
    const size_t stride = v.byteStride ? v.byteStride : elem;
    const size_t start = a.byteOffset;
    const size_t need = a.count == 0 ? 0 : start + stride * (a.count - 1) + elem;
    if (v.byteOffset + v.byteLength > b.data.size() || need > v.byteLength)
        throw Failure{std::string(what) + ": accessor " + std::to_string(index) + " reads past the end of its buffer (" +
                      std::to_string(a.count) + " elements)"};
    const unsigned char* base = b.data.data() + v.byteOffset + start;
    for (size_t i = 0; i < a.count; ++i) each(base + i * stride, a);
}

// One component as a float: floats as they are, integers normalised when
// the accessor says so.
float component(const unsigned char* p, int type, bool normalized, int k) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p + 4 * k, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[k] / 255.f : p[k];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t u;
            std::memcpy(&u, p + 2 * k, 2);
            return normalized ? u / 65535.f : static_cast<float>(u);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t u;
            std::memcpy(&u, p + 4 * k, 4);
            return static_cast<float>(u);
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto s = static_cast<int8_t>(p[k]);
            return normalized ? std::max(s / 127.f, -1.f) : s;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t s;
            std::memcpy(&s, p + 2 * k, 2);
            return normalized ? std::max(s / 32767.f, -1.f) : s;
        }
        default: return 0.f;
    }
}

std::vector<Vec4> readVectors(const tinygltf::Model& m, int index, const char* what) {
    std::vector<Vec4> out;
    forEachElement(m, index, what, [&](const unsigned char* p, const tinygltf::Accessor& a) {
        const int comps = std::min(4, tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
        Vec4 v{0.f, 0.f, 0.f, 1.f};
        for (int k = 0; k < comps; ++k) v[k] = component(p, a.componentType, a.normalized, k);
        out.push_back(v);
    });
    return out;
}

std::vector<uint32_t> readIndices(const tinygltf::Model& m, int index, const char* what) {
    std::vector<uint32_t> out;
    forEachElement(m, index, what, [&](const unsigned char* p, const tinygltf::Accessor& a) {
        out.push_back(static_cast<uint32_t>(component(p, a.componentType, false, 0)));
    });
    return out;
}

std::vector<Mat4> readMatrices(const tinygltf::Model& m, int index, const char* what) {
    std::vector<Mat4> out;
    forEachElement(m, index, what, [&](const unsigned char* p, const tinygltf::Accessor& a) {
        if (a.type != TINYGLTF_TYPE_MAT4 || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            throw Failure{std::string(what) + ": matrices must be float 4x4"};
        Mat4 mat;
        std::memcpy(&mat[0][0], p, sizeof(float) * 16);
        out.push_back(mat);
    });
    return out;
}

int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}


// A part's mesh, not yet shared with its like (see shareMesh).
std::shared_ptr<Mesh> readPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& where) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) throw Failure{where + ": only triangle lists are drawn"};
    const int pos = attribute(p, "POSITION");
    if (pos < 0) throw Failure{where + ": no POSITION"};
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Vec4> positions = readVectors(m, pos, (where + " POSITION").c_str());
    const size_t n = positions.size();
    auto sameCount = [&](const std::vector<Vec4>& v, const char* name) {
        if (v.size() != n)
            throw Failure{where + ": " + name + " has " + std::to_string(v.size()) + " elements for " + std::to_string(n) +
                          " positions"};
    };
    std::vector<Vec4> normals;
    if (const int a = attribute(p, "NORMAL"); a >= 0) {
        normals = readVectors(m, a, (where + " NORMAL").c_str());
        sameCount(normals, "NORMAL");
    }
    mesh->vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        mesh->vertices[i].position = Vec3(positions[i]);
        const Vec3 nrm = normals.empty() ? kUp : Vec3(normals[i]);
        mesh->vertices[i].normal = glm::length(nrm) > 1e-6f ? glm::normalize(nrm) : kUp;
    }
    if (const int a = attribute(p, "COLOR_0"); a >= 0) {
        // The model scripts write the parts' colours (linear) with the baked
        // occlusion in alpha; a grey without alpha is occlusion alone.
        const std::vector<Vec4> c = readVectors(m, a, (where + " COLOR_0").c_str());
        sameCount(c, "COLOR_0");
        const bool rgba = m.accessors[static_cast<size_t>(a)].type == TINYGLTF_TYPE_VEC4;
        mesh->colors.reserve(n);
        // A part's vertices mostly share its colour: the last one converted is kept.
        Vec3 lastLinear{-1.f}, lastSrgb{0.f};
        for (const Vec4& v : c) {
            if (!rgba) {
                mesh->colors.push_back({1.f, 1.f, 1.f, std::clamp((v.r + v.g + v.b) / 3.f, 0.f, 1.f)});
                continue;
            }
            if (Vec3{v} != lastLinear) {
                lastLinear = Vec3{v};
                lastSrgb = {toSrgb(v.r), toSrgb(v.g), toSrgb(v.b)};
            }
            mesh->colors.push_back({lastSrgb.r, lastSrgb.g, lastSrgb.b, std::clamp(v.a, 0.f, 1.f)});
        }
    }
    const int joints = attribute(p, "JOINTS_0"), weights = attribute(p, "WEIGHTS_0");
    if ((joints >= 0) != (weights >= 0)) throw Failure{where + ": JOINTS_0 and WEIGHTS_0 come together"};
    if (joints >= 0) {
        const std::vector<Vec4> j = readVectors(m, joints, (where + " JOINTS_0").c_str());
        const std::vector<Vec4> w = readVectors(m, weights, (where + " WEIGHTS_0").c_str());
        sameCount(j, "JOINTS_0");
        sameCount(w, "WEIGHTS_0");
        mesh->joints.reserve(n);
        for (const Vec4& v : j)
            mesh->joints.push_back({static_cast<uint16_t>(v.x), static_cast<uint16_t>(v.y), static_cast<uint16_t>(v.z),
                                    static_cast<uint16_t>(v.w)});
        mesh->weights = w;
    }
    if (p.indices >= 0) {
        mesh->indices = readIndices(m, p.indices, (where + " indices").c_str());
    } else {
        mesh->indices.resize(n);
        for (size_t i = 0; i < n; ++i) mesh->indices[i] = static_cast<uint32_t>(i);
    }
    if (mesh->indices.size() % 3 != 0) throw Failure{where + ": the index count is not a whole number of triangles"};
    for (uint32_t i : mesh->indices)
        if (i >= n) throw Failure{where + ": index " + std::to_string(i) + " past the " + std::to_string(n) + " vertices"};
    if (n > 0) {
        mesh->boundsMin = mesh->boundsMax = mesh->vertices[0].position;
        for (const MeshVertex& v : mesh->vertices) {
            mesh->boundsMin = glm::min(mesh->boundsMin, v.position);
            mesh->boundsMax = glm::max(mesh->boundsMax, v.position);
        }
    }
    return mesh;
}

void readAnimations(const tinygltf::Model& m, Model& out) {
    for (const tinygltf::Animation& a : m.animations) {
        ModelAnimation anim;
        anim.name = a.name;
        for (const tinygltf::AnimationChannel& c : a.channels) {
            if (c.target_node < 0 || c.target_node >= static_cast<int>(m.nodes.size()))
                throw Failure{"animation \"" + a.name + "\": a channel has no node"};
            if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
                throw Failure{"animation \"" + a.name + "\": a channel has no sampler"};
            AnimationChannel ch;
            ch.node = c.target_node;
            if (c.target_path == "translation") ch.path = AnimationChannel::Path::Translation;
            else if (c.target_path == "rotation") ch.path = AnimationChannel::Path::Rotation;
            else if (c.target_path == "scale") ch.path = AnimationChannel::Path::Scale;
            else continue;  // morph weights: not used by the game
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(c.sampler)];
            for (const Vec4& t : readVectors(m, s.input, "animation times")) ch.times.push_back(t.x);
            ch.values = readVectors(m, s.output, "animation values");
            // Cubic splines keep tangents around each value; the walk
            // cycles are linear, so only the values are kept.
            if (s.interpolation == "CUBICSPLINE" && ch.values.size() == ch.times.size() * 3) {
                std::vector<Vec4> v;
                for (size_t i = 0; i < ch.times.size(); ++i) v.push_back(ch.values[i * 3 + 1]);
                ch.values = std::move(v);
            }
            if (ch.values.size() != ch.times.size())
                throw Failure{"animation \"" + a.name + "\": " + std::to_string(ch.values.size()) + " values for " +
                              std::to_string(ch.times.size()) + " times"};
            if (!ch.times.empty()) anim.duration = std::max(anim.duration, ch.times.back());
            anim.channels.push_back(std::move(ch));
        }
        out.animations.push_back(std::move(anim));
    }
}

// A model made from a parsed file, its meshes not yet shared: that part
// numbers them, so it runs where and in the order the models are asked for.
struct Converted {
    std::shared_ptr<Model> model;
    std::vector<std::shared_ptr<Mesh>> meshes;  // in the order they were read
};

Converted convert(const tinygltf::Model& m) {
    Converted done;
    done.model = std::make_shared<Model>();
    Model* out = done.model.get();
    for (const tinygltf::Material& mat : m.materials) {
        ModelMaterial mm;
        mm.name = mat.name;
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) mm.color = Color{toSrgb(f[0]), toSrgb(f[1]), toSrgb(f[2]), static_cast<float>(f[3])};
        if (mat.alphaMode != "BLEND") mm.color.a = 1.f;
        const auto& e = mat.emissiveFactor;
        if (e.size() == 3) mm.emissive = Color{toSrgb(e[0]), toSrgb(e[1]), toSrgb(e[2]), 1.f};
        out->materials.push_back(mm);
    }
    std::vector<std::vector<ModelPrimitive>> meshes;
    for (size_t i = 0; i < m.meshes.size(); ++i) {
        std::vector<ModelPrimitive> prims;
        for (size_t k = 0; k < m.meshes[i].primitives.size(); ++k) {
            const tinygltf::Primitive& p = m.meshes[i].primitives[k];
            const std::string where = "mesh \"" + m.meshes[i].name + "\" part " + std::to_string(k);
            if (p.material >= static_cast<int>(m.materials.size())) throw Failure{where + ": no such material"};
            done.meshes.push_back(readPrimitive(m, p, where));
            prims.push_back({done.meshes.back(), p.material});
        }
        meshes.push_back(std::move(prims));
    }
    const int nodeCount = static_cast<int>(m.nodes.size());
    for (const tinygltf::Node& n : m.nodes) {
        ModelNode node;
        node.name = n.name;
        if (n.matrix.size() == 16) {
            Mat4 mat;
            for (int k = 0; k < 16; ++k) mat[k / 4][k % 4] = static_cast<float>(n.matrix[static_cast<size_t>(k)]);
            node.translation = Vec3(mat[3]);
            node.scale = {glm::length(Vec3(mat[0])), glm::length(Vec3(mat[1])), glm::length(Vec3(mat[2]))};
            node.rotation = glm::quat_cast(glm::mat3(Vec3(mat[0]) / node.scale.x, Vec3(mat[1]) / node.scale.y,
                                                     Vec3(mat[2]) / node.scale.z));
        }
        if (n.translation.size() == 3) node.translation = {n.translation[0], n.translation[1], n.translation[2]};
        if (n.rotation.size() == 4)
            node.rotation = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                 static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        if (n.scale.size() == 3) node.scale = {n.scale[0], n.scale[1], n.scale[2]};
        if (n.mesh >= static_cast<int>(meshes.size())) throw Failure{"node \"" + n.name + "\": no such mesh"};
        if (n.mesh >= 0) node.primitives = meshes[static_cast<size_t>(n.mesh)];
        for (int c : n.children) {
            if (c < 0 || c >= nodeCount) throw Failure{"node \"" + n.name + "\": no such child"};
            node.children.push_back(c);
        }
        if (n.skin >= static_cast<int>(m.skins.size())) throw Failure{"node \"" + n.name + "\": no such skin"};
        node.skin = n.skin;
        out->nodes.push_back(std::move(node));
    }
    for (const tinygltf::Skin& s : m.skins) {
        ModelSkin skin;
        for (int j : s.joints) {
            if (j < 0 || j >= nodeCount) throw Failure{"skin \"" + s.name + "\": a joint is no node"};
            skin.joints.push_back(j);
        }
        if (s.inverseBindMatrices >= 0) skin.inverseBind = readMatrices(m, s.inverseBindMatrices, "inverse bind matrices");
        else skin.inverseBind.assign(skin.joints.size(), Mat4(1.f));
        if (skin.inverseBind.size() != skin.joints.size())
            throw Failure{"skin \"" + s.name + "\": " + std::to_string(skin.inverseBind.size()) + " bind matrices for " +
                          std::to_string(skin.joints.size()) + " joints"};
        out->skins.push_back(std::move(skin));
    }
    // Every skinned vertex names joints its skin has.
    for (const ModelNode& n : out->nodes) {
        for (const ModelPrimitive& p : n.primitives) {
            if (p.mesh->joints.empty()) continue;
            if (n.skin < 0) throw Failure{"node \"" + n.name + "\": a skinned mesh without a skin"};
            const size_t joints = out->skins[static_cast<size_t>(n.skin)].joints.size();
            for (const auto& j : p.mesh->joints)
                for (uint16_t k : j)
                    if (k >= joints) throw Failure{"node \"" + n.name + "\": joint " + std::to_string(k) + " past its skin"};
        }
    }
    readAnimations(m, *out);
    const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (scene < static_cast<int>(m.scenes.size())) {
        for (int r : m.scenes[static_cast<size_t>(scene)].nodes)
            if (r >= 0 && r < nodeCount) out->roots.push_back(r);
    } else {
        // No scene: every node nobody parents is a root.
        std::vector<bool> child(m.nodes.size(), false);
        for (const ModelNode& n : out->nodes)
            for (int c : n.children) child[static_cast<size_t>(c)] = true;
        for (int i = 0; i < nodeCount; ++i)
            if (!child[static_cast<size_t>(i)]) out->roots.push_back(i);
    }
    return done;
}

std::atomic<bool> meshesDrawn{true};

// Each of the model's meshes exchanged for the one already known alike.
std::shared_ptr<Model> share(Converted& done) {
    // The mesh of a node that is its sibling's coarse copy ("<name>Coarse",
    // one mesh) is a coarse mesh already: it gets no simpler copy of its own.
    const Model& model = *done.model;
    std::unordered_set<const Mesh*> coarseNodes, partNodes;
    std::vector<bool> isCopy(model.nodes.size(), false);
    auto siblings = [&](const std::vector<int>& list) {
        for (int a : list)
            for (int b : list) {
                const ModelNode &part = model.nodes[static_cast<size_t>(a)], &copy = model.nodes[static_cast<size_t>(b)];
                if (copy.primitives.size() == 1 && copy.name == part.name + "Coarse") isCopy[static_cast<size_t>(b)] = true;
            }
    };
    siblings(model.roots);
    for (const ModelNode& node : model.nodes) siblings(node.children);
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (const ModelPrimitive& p : model.nodes[i].primitives) (isCopy[i] ? coarseNodes : partNodes).insert(p.mesh.get());
    std::unordered_map<const Mesh*, MeshRef> shared;
    for (std::shared_ptr<Mesh>& mesh : done.meshes) {
        const Mesh* own = mesh.get();
        const bool simpler = !coarseNodes.count(own) || partNodes.count(own);
        shared.emplace(own, shareMesh(std::move(mesh), simpler));
    }
    for (ModelNode& node : done.model->nodes)
        for (ModelPrimitive& p : node.primitives) p.mesh = shared.at(p.mesh.get());
    done.meshes.clear();
    return std::move(done.model);
}

std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

void setMeshesDrawn(bool drawn) { meshesDrawn.store(drawn, std::memory_order_relaxed); }

// Baked occlusion this close is one to the eye: a car's front and rear
// wheels, alike but for a few percent of shade, are one mesh.
constexpr float kOcclusionSlack = 0.12f;

// Meshes alike in every vertex are one mesh, whichever file they came from
// (the passengers' limbs, a car's four tyres): the renderer draws each mesh
// in one call for all its copies.
MeshRef shareMesh(std::shared_ptr<Mesh> mesh, bool simpler) {
    static std::mutex lock;
    static std::multimap<uint64_t, std::weak_ptr<const Mesh>> known;
    Fingerprint f;
    f.mix(mesh->vertices.data(), mesh->vertices.size() * sizeof(MeshVertex));
    f.mix(mesh->indices.data(), mesh->indices.size() * sizeof(uint32_t));
    // The tints, not the occlusion, which may differ a little.
    for (const Vec4& c : mesh->colors) f.mix(&c, sizeof(float) * 3);
    const uint64_t h = f.h;
    auto sameColours = [&](const Mesh& m) {
        return std::equal(m.colors.begin(), m.colors.end(), mesh->colors.begin(), mesh->colors.end(), [](const Vec4& a, const Vec4& b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && std::abs(a.a - b.a) <= kOcclusionSlack;
        });
    };
    auto same = [&](const Mesh& m) {
        return m.vertices.size() == mesh->vertices.size() && m.indices == mesh->indices && sameColours(m) &&
               m.joints == mesh->joints && m.weights == mesh->weights &&
               std::equal(m.vertices.begin(), m.vertices.end(), mesh->vertices.begin(), [](const MeshVertex& a, const MeshVertex& b) {
                   return a.position == b.position && a.normal == b.normal;
               });
    };
    auto find = [&]() -> MeshRef {
        for (auto [it, end] = known.equal_range(h); it != end;) {
            if (auto m = it->second.lock()) {
                if (same(*m)) return m;
                ++it;
            } else {
                it = known.erase(it);
            }
        }
        return nullptr;
    };
    {
        std::lock_guard guard(lock);
        if (MeshRef m = find()) return m;
    }
    // Worked out once for all the copies of a mesh, outside the lock so the
    // reader threads share theirs meanwhile (and the simpler copy is shared too).
    if (meshesDrawn.load(std::memory_order_relaxed)) {
        mesh->closed = closedOutward(mesh->vertices, mesh->indices);
        if (simpler)
            if (auto coarse = simplifiedCopy(*mesh)) mesh->coarse = shareMesh(std::move(coarse));
    }
    std::lock_guard guard(lock);
    // Another thread may have shared the same one since.
    if (MeshRef m = find()) return m;
    static uint32_t next = 0;
    mesh->id = next++;
    known.emplace(h, mesh);
    return mesh;
}

int64_t Model::triangles() const {
    int64_t n = 0;
    for (const ModelNode& node : nodes)
        for (const ModelPrimitive& p : node.primitives) n += static_cast<int64_t>(p.mesh->triangles());
    return n;
}

int Model::findNode(std::string_view name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

const ModelAnimation* Model::findAnimation(std::string_view name) const {
    for (const ModelAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {
// A file parsed by tinygltf, not yet made into a Model.
struct Parsed {
    tinygltf::Model gltf;
    std::string error;  // why it failed; empty when it parsed
};

Parsed parseBytes(const std::vector<uint8_t>& bytes) {
    Parsed out;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // No base folder: a model's buffers and images travel inside it, and a
    // reference to a file beside it is a missing buffer.
    const bool ok = binary ? loader.LoadBinaryFromMemory(&out.gltf, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), "")
                           : loader.LoadASCIIFromString(&out.gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<unsigned>(bytes.size()), "/nonexistent");
    if (!ok) out.error = oneLine(err.empty() ? "not a glTF file" : err);
    return out;
}

Parsed parseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {{}, "cannot be read"};
    // One read of the whole file, sized by where the end is.
    const std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes;
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {{}, "cannot be read"};
    }
    return parseBytes(bytes);
}

// A file made into a model short of sharing its meshes: the heavy part,
// done wherever the file was parsed.
struct Ready {
    Converted converted;
    std::string error;  // why it failed; empty when it is a model
};

Ready prepare(const Parsed& parsed) {
    if (!parsed.error.empty()) return {{}, parsed.error};
    try {
        return {convert(parsed.gltf), {}};
    } catch (const Failure& f) {
        return {{}, f.what};
    }
}

ModelLoad finish(Ready ready) {
    if (!ready.error.empty()) return {nullptr, ready.error};
    return {share(ready.converted), {}};
}

// The game's models parsed and converted ahead on a thread of their own, one
// at a time in the order given. A model asked for before the thread reached
// it is read by whoever asks; one it is reading is waited for.
class Prefetch {
public:
    ~Prefetch() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        for (std::thread& w : workers_)
            if (w.joinable()) w.join();
    }

    void start(std::vector<std::string> relatives) {
        std::lock_guard guard(lock_);
        if (!workers_.empty()) return;
        for (const std::string& r : relatives) entries_.emplace(r, Entry{});
        order_ = std::move(relatives);
        // Two readers: a model's conversion is as long as its parse, and the
        // first scene asks for several at once.
        for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { work(); });
    }

    /// The model read from `relative`, or false when it was never queued.
    bool take(std::string_view relative, Ready& out) {
        std::unique_lock guard(lock_);
        auto it = entries_.find(relative);
        if (it == entries_.end() || it->second.state == State::Taken) return false;
        Entry& e = it->second;
        if (e.state == State::Queued) {
            e.state = State::Taken;
            guard.unlock();
            out = prepare(parseFile(assetPath(relative)));
            return true;
        }
        done_.wait(guard, [&] { return e.state == State::Done; });
        out = std::move(e.ready);
        e.state = State::Taken;
        return true;
    }

private:
    static constexpr int kWorkers = 2;

    void work() {
        std::unique_lock guard(lock_);
        while (!stop_ && next_ < order_.size()) {
            Entry& e = entries_[order_[next_++]];
            if (e.state != State::Queued) continue;
            e.state = State::Parsing;
            const std::string relative = order_[next_ - 1];
            guard.unlock();
            Ready ready = prepare(parseFile(assetPath(relative)));
            guard.lock();
            e.ready = std::move(ready);
            e.state = State::Done;
            done_.notify_all();
        }
        guard.unlock();
        // The parser's scratch (each file's JSON tree) was freed into this
        // thread's own heap, which would keep it.
        giveBackFreedMemory();
    }

    enum class State { Queued, Parsing, Done, Taken };
    struct Entry {
        State state = State::Queued;
        Ready ready;
    };
    std::mutex lock_;
    std::condition_variable done_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> order_;
    size_t next_ = 0;  // the next of order_ a reader takes
    std::vector<std::thread> workers_;
    bool stop_ = false;
};

Prefetch& prefetch() {
    static Prefetch p;
    return p;
}
}  // namespace

ModelLoad parseModel(const std::vector<uint8_t>& bytes) { return finish(prepare(parseBytes(bytes))); }

ModelLoad loadModelFile(const std::filesystem::path& file) { return finish(prepare(parseFile(file))); }

void prefetchModels(std::vector<std::string> relatives) {
#ifdef __EMSCRIPTEN__
    (void)relatives;  // one thread in the browser: each is read when asked for
#else
    prefetch().start(std::move(relatives));
#endif
}

std::shared_ptr<const Model> requireModel(std::string_view relative) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const Model>, std::less<>> loaded;
    std::lock_guard guard(lock);
    if (auto it = loaded.find(relative); it != loaded.end()) return it->second;
    const std::filesystem::path file = assetPath(relative);
    Ready ready;
    if (!prefetch().take(relative, ready)) ready = prepare(parseFile(file));
    ModelLoad load = finish(std::move(ready));
    if (!load.model) {
        log::error("model " + file.string() + ": " + load.error);
        std::exit(1);
    }
    return loaded.emplace(std::string(relative), load.model).first->second;
}

}  // namespace engine
