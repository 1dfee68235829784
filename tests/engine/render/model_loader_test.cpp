// The glTF reader against small files written here: a plain mesh, a skinned
// mesh with an animation, and damaged files that must each give one error
// line instead of a model.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/meshes.h"
#include "engine/render/model.h"

using namespace engine;

namespace {

// Three input bytes become one 24-bit number, written as four characters of 6 bits each. When the
// last group is short, the absent bytes count as zero and '=' replaces the characters that would
// hold only them. Eight bytes, as in the broken picture below, make three groups and 12
// characters, the last of them '='.
std::string base64(const std::vector<uint8_t>& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // The bound checks matter in the last group, where i + 1 and i + 2 may lie past the end of
        // the input.
        const uint32_t n = (uint32_t(in[i]) << 16) | (i + 1 < in.size() ? uint32_t(in[i + 1]) << 8 : 0u) |
                           (i + 2 < in.size() ? uint32_t(in[i + 2]) : 0u);
        out += k[(n >> 18) & 63];
        out += k[(n >> 12) & 63];
        out += i + 1 < in.size() ? k[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? k[n & 63] : '=';
    }
    return out;
}

// A buffer of little pieces, each appended at a 4-byte boundary.
struct Bytes {
    std::vector<uint8_t> data;
    // Returns the offset of the piece, which is what a bufferView needs as its byteOffset. Padding
    // goes in front of a piece and not behind it, so the total is not rounded up: a Triangle holds
    // 36 + 36 + 6 = 78 bytes.
    size_t add(const void* p, size_t n) {
        while (data.size() % 4) data.push_back(0);
        // Taken after the padding and before the insert; either other place would give a wrong
        // offset.
        const size_t at = data.size();
        data.insert(data.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        return at;
    }
    // Encodes the bytes held at the time of the call, so every add must come first.
    std::string uri() const { return "data:application/octet-stream;base64," + base64(data); }
};

// parseModel takes bytes, so the characters are copied as they are, without a closing zero.
std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

// One triangle: positions at 0, normals at 36, indices at 72.
struct Triangle {
    Bytes b;
    Triangle() {
        const float pos[] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
        const float nrm[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
        const uint16_t idx[] = {0, 1, 2};
        // The order of these three calls fixes the offsets 0, 36 and 72 that triangleGltf writes
        // out as plain numbers. Nine floats take 36 bytes, and the three 16-bit indices take 6.
        b.add(pos, sizeof pos);
        b.add(nrm, sizeof nrm);
        b.add(idx, sizeof idx);
    }
};

// The glTF of a triangle; `normals` is the NORMAL accessor's count and
// `buffer` the buffer's uri, so the cases can damage either.
std::string triangleGltf(const Triangle& t, int normals, const std::string& buffer, const std::string& extra = "") {
    // The extra text lands right after the buffers array, inside the top-level object, so it must
    // be empty or begin with a comma. The sharing test below searches for the scene's node list
    // and the nodes and meshes entries character by character, so a change of spacing here has to
    // be made there too.
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"name":"Tri","mesh":0,"translation":[1,2,3]}],
      "meshes":[{"name":"Tri","primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":0}]}],
      "materials":[{"name":"Paint","pbrMetallicRoughness":{"baseColorFactor":[0.2140,0.2140,0.2140,1]}}],
      "accessors":[
        {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,2,0]},
        {"bufferView":1,"componentType":5126,"count":)" +
           std::to_string(normals) + R"(,"type":"VEC3"},
        {"bufferView":2,"componentType":5123,"count":3,"type":"SCALAR"}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},
                     {"buffer":0,"byteOffset":72,"byteLength":6}],
      "buffers":[{"byteLength":)" +
           std::to_string(t.b.data.size()) + R"(,"uri":")" + buffer + "\"}]" + extra + "}";
}

TEST(ModelLoader, ReadsAMeshWithItsNodeAndMaterial) {
    const Triangle t;
    const ModelLoad load = parseModel(text(triangleGltf(t, 3, t.b.uri())));
    ASSERT_TRUE(load.model) << load.error;
    const Model& m = *load.model;
    // Roots are indices into the model's nodes, not nodes themselves.
    ASSERT_EQ(m.roots, std::vector<int>{0});
    const ModelNode& node = m.nodes[0];
    EXPECT_EQ(node.name, "Tri");
    EXPECT_EQ(node.translation, Vec3(1, 2, 3));
    ASSERT_EQ(node.primitives.size(), 1u);
    const Mesh& mesh = *node.primitives[0].mesh;
    EXPECT_EQ(m.triangles(), 1);
    // The position is as stored in the buffer: the node's translation of (1, 2, 3) stays on the
    // node and is not added to the vertices.
    EXPECT_EQ(mesh.vertices[2].position, Vec3(0, 2, 0));
    EXPECT_EQ(mesh.vertices[0].normal, Vec3(0, 0, 1));
    EXPECT_EQ(mesh.boundsMax, Vec3(1, 2, 0));
    // Colours arrive linear and are kept as the game's sRGB: 0.214 is 0.5.
    ASSERT_EQ(node.primitives[0].material, 0);
    EXPECT_EQ(m.materials[0].name, "Paint");
    EXPECT_NEAR(m.materials[0].color.r, 0.5f, 0.01f);
}

// Meshes alike are one mesh: two parts of one file, a node reusing a part,
// and the same part read again from another file; each node still gets
// the part it names.
TEST(ModelLoader, MeshesAlikeAreSharedAndEachNodeKeepsItsOwn) {
    const Triangle t;
    // Starts from the one-triangle text and swaps in longer node and mesh lists; the accessors and
    // the buffer stay the same, so meshes 0 and 1 read the very same bytes.
    std::string twice = triangleGltf(t, 3, t.b.uri());
    const std::string oneNode = R"("nodes":[{"name":"Tri","mesh":0,"translation":[1,2,3]}])";
    const std::string threeNodes =
        R"("nodes":[{"name":"A","mesh":0},{"name":"B","mesh":1},{"name":"C","mesh":0},{"name":"D","mesh":2}])";
    const std::string oneMesh =
        R"("meshes":[{"name":"Tri","primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":0}]}])";
    // Mesh 2 has no normals: other vertices, so a mesh of its own.
    const std::string threeMeshes =
        R"("meshes":[{"name":"Tri","primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":0}]},)"
        R"({"name":"Again","primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2,"material":0}]},)"
        R"({"name":"Flat","primitives":[{"attributes":{"POSITION":0},"indices":2,"material":0}]}])";
    // If the searched text is not found, find gives npos and replace throws std::out_of_range, so
    // a mismatch with triangleGltf fails the test instead of passing unnoticed.
    twice.replace(twice.find(oneNode), oneNode.size(), threeNodes);
    twice.replace(twice.find(oneMesh), oneMesh.size(), threeMeshes);
    // 11 is the length of the searched text. Only the scene's list matches it, because the list of
    // node objects continues with a brace after the bracket.
    twice.replace(twice.find(R"("nodes":[0])"), 11, R"("nodes":[0,1,2,3])");
    const ModelLoad load = parseModel(text(twice));
    ASSERT_TRUE(load.model) << load.error;
    const auto& n = load.model->nodes;
    ASSERT_EQ(n.size(), 4u);
    // Sharing is checked by address: equal contents in two separate meshes would not be enough.
    const Mesh* a = n[0].primitives.at(0).mesh.get();
    EXPECT_EQ(n[1].primitives.at(0).mesh.get(), a);
    EXPECT_EQ(n[2].primitives.at(0).mesh.get(), a);
    const Mesh* flat = n[3].primitives.at(0).mesh.get();
    ASSERT_NE(flat, a);
    // Vertices without normals get kUp, not a normal worked out from the face. It has to differ
    // from the (0, 0, 1) in the file, or this mesh would be alike to the first and share it.
    EXPECT_EQ(flat->vertices[0].normal, kUp);
    EXPECT_GT(flat->id, a->id);  // numbered in the order the parts were read
    // The first load is still in scope here, so its mesh is alive while the second file is read
    // and compared with it.
    const ModelLoad other = parseModel(text(triangleGltf(t, 3, t.b.uri())));
    ASSERT_TRUE(other.model) << other.error;
    EXPECT_EQ(other.model->nodes[0].primitives.at(0).mesh.get(), a);
}

// Vertex colours (linear, occlusion in alpha) become sRGB each; vertices
// that share a colour get the same, and one that follows them its own.
TEST(ModelLoader, VertexColoursBecomeSrgbEachWithTheirOwnOcclusion) {
    Bytes b;
    const float pos[] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
    // Four floats to a vertex. The first two vertices have the same colour but occlusion 0.25 and
    // 0.75, so a result reused for the repeated colour must not bring the earlier alpha along.
    const float col[] = {0.2140f, 0.2140f, 0.2140f, 0.25f, 0.2140f, 0.2140f, 0.2140f, 0.75f, 1.f, 0.f, 0.0331f, 1.f};
    b.add(pos, sizeof pos);
    b.add(col, sizeof col);
    const std::string gltf = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"mesh":0}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0,"COLOR_0":1}}]}],
      "accessors":[
        {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,2,0]},
        {"bufferView":1,"componentType":5126,"count":3,"type":"VEC4"}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":48}],
      "buffers":[{"byteLength":)" + std::to_string(b.data.size()) + R"(,"uri":")" + b.uri() + "\"}]}";
    const ModelLoad load = parseModel(text(gltf));
    ASSERT_TRUE(load.model) << load.error;
    const std::vector<Vec4>& c = load.model->nodes[0].primitives[0].mesh->colors;
    ASSERT_EQ(c.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(c[i].r, 0.5f, 0.002f);
        // Equal linear inputs must give exactly equal outputs, so no tolerance is needed here.
        EXPECT_EQ(c[i].r, c[i].b);
    }
    // Alpha is compared exactly because it is not a colour and skips the curve; converted like
    // one, 0.25 would come out near 0.54.
    EXPECT_EQ(c[0].a, 0.25f);
    EXPECT_EQ(c[1].a, 0.75f);
    EXPECT_EQ(c[2].r, 1.f);
    EXPECT_EQ(c[2].g, 0.f);
    // 0.0331 linear is about 0.2 in sRGB: 1.055 * 0.0331^(1/2.4) - 0.055.
    EXPECT_NEAR(c[2].b, 0.2f, 0.002f);
    EXPECT_EQ(c[2].a, 1.f);
}

TEST(ModelLoader, ReadsASkinnedMeshAndItsAnimation) {
    Bytes b;
    const float pos[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Four joint numbers to a vertex, each a place in the skin's joints list and not a node index.
    // The vertices name place 0, place 1, and places 1 and 0 together; the weights below split the
    // last one half and half.
    const uint8_t joints[] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0};
    const float times[] = {0.f, 0.5f, 1.f};
    // One quaternion per key time, in x, y, z, w order: no turn, a quarter turn about y, and no
    // turn again.
    const float turns[] = {0, 0, 0, 1, 0, 0.7071f, 0, 0.7071f, 0, 0, 0, 1};
    // The pieces land at 0, 36, 48, 96 and 108. The declarators run from left to right, so the
    // offsets follow the order written here.
    const size_t p = b.add(pos, sizeof pos), j = b.add(joints, sizeof joints), w = b.add(weights, sizeof weights),
                 ti = b.add(times, sizeof times), tu = b.add(turns, sizeof turns);
    // Writes one bufferView. The calls below must keep the order of the accessors, which refer to
    // views 0 to 4 by position.
    auto view = [](size_t at, size_t n) {
        return R"({"buffer":0,"byteOffset":)" + std::to_string(at) + R"(,"byteLength":)" + std::to_string(n) + "}";
    };
    const std::string gltf = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],
      "nodes":[{"name":"Person","mesh":0,"skin":0},{"name":"Hip","children":[2]},{"name":"Knee","translation":[0,-0.5,0]}],
      "skins":[{"joints":[1,2]}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":1,"WEIGHTS_0":2}}]}],
      "animations":[{"name":"Walk","channels":[{"sampler":0,"target":{"node":2,"path":"rotation"}}],
                     "samplers":[{"input":3,"output":4,"interpolation":"LINEAR"}]}],
      "accessors":[
        {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
        {"bufferView":1,"componentType":5121,"count":3,"type":"VEC4"},
        {"bufferView":2,"componentType":5126,"count":3,"type":"VEC4"},
        {"bufferView":3,"componentType":5126,"count":3,"type":"SCALAR","min":[0],"max":[1]},
        {"bufferView":4,"componentType":5126,"count":3,"type":"VEC4"}],
      "bufferViews":[)" + view(p, sizeof pos) + "," + view(j, sizeof joints) + "," + view(w, sizeof weights) + "," +
                             view(ti, sizeof times) + "," + view(tu, sizeof turns) + R"(],
      "buffers":[{"byteLength":)" + std::to_string(b.data.size()) + R"(,"uri":")" + b.uri() + "\"}]}";
    const ModelLoad load = parseModel(text(gltf));
    ASSERT_TRUE(load.model) << load.error;
    const Model& m = *load.model;
    const Mesh& mesh = *m.nodes[0].primitives[0].mesh;
    ASSERT_EQ(mesh.joints.size(), 3u);
    // The file's own number is kept: 1 is the second joint of the skin, which is node 2, the knee.
    EXPECT_EQ(mesh.joints[1][0], 1);
    EXPECT_EQ(mesh.weights[2], Vec4(0.5f, 0.5f, 0, 0));
    ASSERT_EQ(m.skins.size(), 1u);
    EXPECT_EQ(m.skins[0].joints, (std::vector<int>{1, 2}));
    EXPECT_EQ(m.skins[0].inverseBind.size(), 2u);  // identity when the file gives none
    const ModelAnimation* walk = m.findAnimation("Walk");
    ASSERT_TRUE(walk);
    // The last key time is 1, which makes the clip one second long.
    EXPECT_FLOAT_EQ(walk->duration, 1.f);
    ASSERT_EQ(walk->channels.size(), 1u);
    // The channel targets node 2, so both sides must give the index of the knee.
    EXPECT_EQ(walk->channels[0].node, m.findNode("Knee"));
    EXPECT_EQ(walk->channels[0].path, AnimationChannel::Path::Rotation);
    EXPECT_NEAR(walk->channels[0].values[1].y, 0.7071f, 1e-4f);
}

// One damaged file and what its error must mention. An empty piece of text is found in any string,
// so such a row only asks that there is an error of one line.
struct Broken {
    const char* label;
    std::string gltf;
    const char* says;  // a piece of the error line
};

std::vector<Broken> brokenFiles() {
    const Triangle t;
    // A picture that is no picture, used by the material as its colour.
    const std::string badTexture =
        R"(,"images":[{"uri":"data:image/png;base64,)" + base64({1, 2, 3, 4, 5, 6, 7, 8}) +
        R"("}],"textures":[{"source":0}])";
    std::string textured = triangleGltf(t, 3, t.b.uri(), badTexture);
    // Two normals still fit their view, so only the comparison with the three positions can reject
    // them. Thirty would need 30 * 12 = 360 bytes, while the view has 36 and the whole buffer 78.
    return {
        {"a buffer that is not there", triangleGltf(t, 3, "missing.bin"), "missing.bin"},
        {"normals fewer than positions", triangleGltf(t, 2, t.b.uri()), "NORMAL has 2 elements for 3 positions"},
        {"an accessor past its buffer", triangleGltf(t, 30, t.b.uri()), "past the end"},
        {"a texture that does not decode", textured, "image"},
        {"not glTF at all", "{\"asset\":", ""},
    };
}

TEST(ModelLoader, DamagedFilesGiveOneErrorLine) {
    for (const Broken& c : brokenFiles()) {
        // Puts the label into each failure message, since all rows run through the same checks.
        SCOPED_TRACE(c.label);
        const ModelLoad load = parseModel(text(c.gltf));
        EXPECT_FALSE(load.model);
        EXPECT_FALSE(load.error.empty());
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
    }
}

}  // namespace

// A finely cut part gets a simpler copy for the small views when first read;
// its "<name>Coarse" sibling, a coarse mesh already, gets none.
TEST(ModelLoader, APartGetsASimplerCopyAndItsCoarseSiblingNone) {
    // Two flat grids over the unit square, n x n quads with corners of their own.
    Bytes b;
    // Both strings grow with each call of grid and are pasted into the JSON arrays afterwards.
    std::string views, accessors;
    // Adds one grid of n x n quads to the buffer, with three views and three accessors for
    // positions, normals and indices. The second argument is the number of the first of them, so
    // it must equal the count already written: 0 for the first call, 3 for the second.
    auto grid = [&](int n, int first) {
        std::vector<float> pos, nrm;
        std::vector<uint16_t> idx;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float x0 = float(i) / float(n), x1 = float(i + 1) / float(n), z0 = float(j) / float(n), z1 = float(j + 1) / float(n);
                // The number of vertices so far, which is where this quad's corners start. With
                // four corners to a quad, 16-bit indices suffice up to n = 128; a larger grid
                // would wrap round. The grid of 12 has 576 vertices.
                const auto base = static_cast<uint16_t>(pos.size() / 3);
                // This order of corners makes both triangles face up along y, in agreement with
                // the normals on the next line.
                for (float p : {x0, 0.f, z0, x0, 0.f, z1, x1, 0.f, z1, x1, 0.f, z0}) pos.push_back(p);
                for (int k = 0; k < 4; ++k) nrm.insert(nrm.end(), {0.f, 1.f, 0.f});
                for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<uint16_t>(base + k));
            }
        // Sizes are in bytes: 4 for a float and 2 for an index.
        const size_t p = b.add(pos.data(), pos.size() * 4), q = b.add(nrm.data(), nrm.size() * 4), r = b.add(idx.data(), idx.size() * 2);
        auto view = [&](size_t at, size_t bytes) {
            std::ostringstream o;
            o << (views.empty() ? "" : ",") << R"({"buffer":0,"byteOffset":)" << at << R"(,"byteLength":)" << bytes << "}";
            views += o.str();
        };
        // Same order as the adds, so that view and accessor numbers run alike: first, first + 1,
        // first + 2.
        view(p, pos.size() * 4), view(q, nrm.size() * 4), view(r, idx.size() * 2);
        std::ostringstream o;
        // The count is in vertices, hence the division by three floats. The comma separates this
        // grid's accessors from those of the grid before.
        o << (first ? "," : "") << R"({"bufferView":)" << first << R"(,"componentType":5126,"count":)" << pos.size() / 3
          << R"(,"type":"VEC3","min":[0,0,0],"max":[1,0,1]},{"bufferView":)" << first + 1 << R"(,"componentType":5126,"count":)"
          << pos.size() / 3 << R"(,"type":"VEC3"},{"bufferView":)" << first + 2 << R"(,"componentType":5123,"count":)" << idx.size()
          << R"(,"type":"SCALAR"})";
        accessors += o.str();
    };
    // Gives 12 * 12 * 2 = 288 triangles for Roof, in accessors 0 to 2; the next call gives 162 for
    // RoofCoarse, in accessors 3 to 5. The meshes below name these numbers directly.
    grid(12, 0);
    grid(9, 3);
    const std::string gltf = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"name":"Model","children":[1,2]},{"name":"Roof","mesh":0},{"name":"RoofCoarse","mesh":1}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0,"NORMAL":1},"indices":2}]},
                {"primitives":[{"attributes":{"POSITION":3,"NORMAL":4},"indices":5}]}],
      "accessors":[)" + accessors + R"(],"bufferViews":[)" + views + R"(],
      "buffers":[{"byteLength":)" + std::to_string(b.data.size()) + R"(,"uri":")" + b.uri() + "\"}]}";
    const ModelLoad load = parseModel(text(gltf));
    ASSERT_TRUE(load.model) << load.error;
    const Mesh& roof = *load.model->nodes[1].primitives.at(0).mesh;
    const Mesh& coarse = *load.model->nodes[2].primitives.at(0).mesh;
    // Without the simplifier no mesh can have a copy, so the checks below would fail or prove
    // nothing.
    if (!simplifiedCopy(roof)) GTEST_SKIP() << "built without the simplifier";
    ASSERT_TRUE(roof.coarse);
    EXPECT_LT(roof.coarse->triangles(), roof.triangles());
    EXPECT_FALSE(coarse.coarse);
}

// Meshes alike but for a little baked occlusion (a car's front and rear
// wheels) are one mesh; a different tint, or much more shade, is not.
TEST(ModelLoader, MeshesAlikeButForALittleShadeAreOne) {
    // Builds a triangle in which only the third corner's colour varies and returns what shareMesh
    // gives back: a mesh already known that is near enough, or the new one. The corner at height
    // 3.25 occurs in no other triangle of these tests, so a mesh read elsewhere cannot match.
    auto mesh = [](Vec4 corner) {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{0, 3.25f, 0}, {0, 0, 1}}};
        m->indices = {0, 1, 2};
        m->colors = {Vec4{1.f}, Vec4{1.f}, corner};
        return shareMesh(std::move(m));
    };
    // Held through the whole loop, so the mesh that each case is compared with stays alive.
    const MeshRef first = mesh({0.5f, 0.5f, 0.5f, 0.8f});
    const struct {
        const char* label;
        Vec4 corner;
        bool shared;
    } cases[] = {
        {"the same", {0.5f, 0.5f, 0.5f, 0.8f}, true},
        {"a little more shade", {0.5f, 0.5f, 0.5f, 0.72f}, true},
        {"much more shade", {0.5f, 0.5f, 0.5f, 0.4f}, false},
        {"another tint", {0.5f, 0.52f, 0.5f, 0.8f}, false},
    };
    // A difference of 0.08 in alpha is still shared and one of 0.4 is not, while 0.02 in a single
    // colour channel already separates. Tint is thus held much tighter than shade.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Compares the handles, so true means the very same mesh and not merely equal contents.
        EXPECT_EQ(mesh(c.corner) == first, c.shared);
    }
}
