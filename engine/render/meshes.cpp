/*
 * Makes the unit primitives as plain triangle lists, tests whether an indexed mesh can skip its
 * back faces, and thins out meshes with meshoptimizer in builds that have it. The primitive
 * builders hand their corners to tri, quad or smoothTri, which settle the winding themselves, so a
 * builder may go round a face either way. tri judges by the shared point `inside`, so a builder
 * that moves it must put it back. The two mesh functions first join vertices by exact position,
 * which is why the round primitives compute their seam points identically from both sides.
 */
#include "engine/render/meshes.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#ifdef TERMINUS_MESH_SIMPLIFIER
#include <meshoptimizer.h>
#endif

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// A point inside the primitive being built: normals face away from it.
Vec3 inside{0.f};

// Wound counter-clockwise seen from outside (primitives are convex), so
// that the closed ones can skip their back faces.
void tri(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c) {
    // The length of this cross product is twice the triangle's area. An empty triangle has to
    // leave before normalize, which would divide by zero.
    Vec3 cr = glm::cross(b - a, c - a);
    if (glm::length(cr) < 1e-9f) return;  // the poles of the sphere
    // Example, the box's face at z = -0.5: its first three corners give cr = (0, 0, 1), the
    // centroid's z is -0.5, the dot product is -0.5, so b and c swap and the normal becomes (0, 0,
    // -1). Swapping two corners negates the cross product, so cr is flipped along with them.
    if (glm::dot(cr, (a + b + c) / 3.f - inside) < 0.f) std::swap(b, c), cr = -cr;
    const Vec3 n = glm::normalize(cr);
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

// The same for a curved surface, each corner with its own normal.
void smoothTri(std::vector<MeshVertex>& out, MeshVertex a, MeshVertex b, MeshVertex c) {
    // The sum is three times the centroid, and only the sign counts. This measures from the origin
    // and not from `inside`, so it suits surfaces curved around the origin. Empty triangles are
    // not dropped here; the caller must leave them out.
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.position + b.position + c.position) < 0.f)
        std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

// Corners go round the face in order, in either direction. Each half works out its own normal, so
// both agree only when the four corners lie in one plane.
void quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    tri(out, a, b, c);
    tri(out, a, c, d);
}

std::vector<MeshVertex> box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});
    quad(v, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h});
    quad(v, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    quad(v, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
    return v;
}

std::vector<MeshVertex> plane() {
    // Open, so always drawn from both sides; normal up.
    const float h = 0.5f;
    // The plane passes through the origin, so tri's test against `inside` would give zero and
    // could not choose a side. The normal is written out instead.
    const Vec3 n = kUp;
    return {{{-h, 0, -h}, n}, {{h, 0, -h}, n}, {{h, 0, h}, n}, {{-h, 0, -h}, n}, {{h, 0, h}, n}, {{-h, 0, h}, n}};
}

std::vector<MeshVertex> wedge() {
    std::vector<MeshVertex> v;
    // The slope is the plane y = z, which holds the origin, so the usual point could not tell its
    // two sides apart. This one lies below the slope, within the solid.
    inside = {0.f, -0.25f, 0.25f};
    const float h = 0.5f;
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // back, full height
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h});    // slope
    tri(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h});
    tri(v, {h, -h, -h}, {h, -h, h}, {h, h, h});
    // The other primitives count on the origin being their inner point.
    inside = Vec3{0.f};
    return v;
}

std::vector<MeshVertex> cylinder(bool smooth) {
    std::vector<MeshVertex> v;
    const int n = 20;
    const float r = 0.5f, h = 0.5f;
    // At i = 19 the second angle is 0 again rather than 2 pi, whose float sine is not exactly
    // zero. closedOutward compares positions bit by bit and would see a slit there.
    for (int i = 0; i < n; ++i) {
        // The last side ends exactly where the first begins.
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * ((i + 1) % n) / n;
        const Vec3 p0{r * std::cos(a0), 0, r * std::sin(a0)}, p1{r * std::cos(a1), 0, r * std::sin(a1)};
        const Vec3 b0 = p0 + Vec3{0, -h, 0}, b1 = p1 + Vec3{0, -h, 0}, t0 = p0 + Vec3{0, h, 0}, t1 = p1 + Vec3{0, h, 0};
        if (smooth) {
            // p0 and p1 have y = 0, so normalised they point straight out from the axis.
            const Vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
            smoothTri(v, {b0, n0}, {b1, n1}, {t1, n1});
            smoothTri(v, {b0, n0}, {t1, n1}, {t0, n0});
        } else {
            quad(v, b0, b1, t1, t0);
        }
        // The caps are fans around their centre and stay flat even when the side is smooth, which
        // keeps the rim a hard edge.
        tri(v, {0, h, 0}, t0, t1);
        tri(v, {0, -h, 0}, b0, b1);
    }
    return v;
}

std::vector<MeshVertex> sphere(bool smooth) {
    std::vector<MeshVertex> v;
    // Low poly: 80 triangles once the poles' empty ones are dropped.
    const int rings = 6, segs = 8;
    auto at = [](int ring, int seg) {
        // The seam and the poles are one set of points, whichever side reaches them.
        if (ring == 0 || ring == rings) return Vec3{0.f, ring == 0 ? 0.5f : -0.5f, 0.f};
        const float th = kPi * ring / rings, ph = 2 * kPi * (seg % segs) / segs;
        return Vec3{0.5f * std::sin(th) * std::cos(ph), 0.5f * std::cos(th), 0.5f * std::sin(th) * std::sin(ph)};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            // a and d lie on the upper ring, b and c on the one below.
            const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (smooth) {
                auto on = [](Vec3 p) { return MeshVertex{p, glm::normalize(p)}; };
                // On the last ring b and c are both the south pole, on the first a and d are both
                // the north pole. That half of the quad is empty, and smoothTri would keep it; the
                // flat path leaves this to tri.
                if (i != rings - 1) smoothTri(v, on(a), on(b), on(c));
                if (i != 0) smoothTri(v, on(a), on(c), on(d));
            } else {
                quad(v, a, b, c, d);
            }
        }
    return v;
}

}  // namespace

std::vector<MeshVertex> buildPrimitive(Primitive p, bool smooth) {
    switch (p) {
        case Primitive::Box: return box();
        case Primitive::Cylinder: return cylinder(smooth);
        case Primitive::Plane: return plane();
        case Primitive::Wedge: return wedge();
        case Primitive::Sphere: return sphere(smooth);
    }
    // Reached only by a value outside the enumerators.
    return box();
}

// Numbers the distinct positions, records every directed edge, groups triangles into pieces across
// their shared edges, then checks the sign of each piece's volume. Indices must already lie inside
// `vertices`; they are not checked here.
bool closedOutward(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    // Corners at the same place are one corner, whatever their normals.
    struct Key {
        std::array<uint32_t, 3> bits;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const { return (size_t(k.bits[0]) * 73856093u) ^ (size_t(k.bits[1]) * 19349663u) ^ (size_t(k.bits[2]) * 83492791u); }
    };
    std::unordered_map<Key, uint32_t, Hash> at;
    at.reserve(vertices.size());
    std::vector<uint32_t> corner(vertices.size());
    std::vector<Vec3> place;
    place.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Key k;
        // The two zeros compare equal but differ in their bits, and the key is made of bits.
        const Vec3 p = vertices[i].position + Vec3{0.f};  // -0 is 0
        std::memcpy(k.bits.data(), &p, sizeof k.bits);
        auto [it, fresh] = at.try_emplace(k, static_cast<uint32_t>(place.size()));
        if (fresh) place.push_back(vertices[i].position);
        corner[i] = it->second;
    }
    // Each directed edge once, and its reverse somewhere else.
    std::unordered_map<uint64_t, uint32_t> edges;
    edges.reserve(indices.size());
    // The start goes in the high half and the end in the low half, so (1, 2) and (2, 1) are
    // different keys.
    auto key = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };
    for (size_t t = 0; t < indices.size(); t += 3) {
        const uint32_t c[3] = {corner[indices[t]], corner[indices[t + 1]], corner[indices[t + 2]]};
        // Such a triangle has no area, and one of its edges would run from a corner to itself.
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) return false;
        // A directed edge met twice means two neighbours wound against each other, or more than
        // two triangles on one edge.
        for (int e = 0; e < 3; ++e)
            if (!edges.try_emplace(key(c[e], c[(e + 1) % 3]), static_cast<uint32_t>(t / 3)).second) return false;
    }
    // Pieces joined through their shared edges, each with its own volume.
    std::vector<uint32_t> piece(indices.size() / 3);
    std::iota(piece.begin(), piece.end(), 0u);
    // Finds the triangle that stands for a piece, pointing each visited entry at its grandparent
    // so later searches are shorter.
    auto root = [&piece](uint32_t t) {
        while (piece[t] != t) t = piece[t] = piece[piece[t]];
        return t;
    };
    for (const auto& [edge, t] : edges) {
        // Swaps the halves of the key to look up the reverse edge; without one the surface has an
        // open border.
        auto twin = edges.find(key(static_cast<uint32_t>(edge), static_cast<uint32_t>(edge >> 32)));
        if (twin == edges.end()) return false;
        piece[root(t)] = root(twin->second);
    }
    std::vector<double> volume(piece.size(), 0.0);
    for (size_t t = 0; t < indices.size(); t += 3) {
        const Vec3 a = place[corner[indices[t]]], b = place[corner[indices[t + 1]]], c = place[corner[indices[t + 2]]];
        // Each term is six times the signed volume of the tetrahedron from the origin to the
        // triangle. Over a closed piece the origin's place cancels out: the unit box sums to 6, or
        // -6 when inside out.
        volume[root(static_cast<uint32_t>(t / 3))] += glm::dot(a, glm::cross(b, c));
    }
    // Judged piece by piece, since a large solid would otherwise hide a small inverted one. The
    // negated comparison also turns away NaN.
    for (uint32_t t = 0; t < piece.size(); ++t)
        if (root(t) == t && !(volume[t] > 0.0)) return false;
    return true;
}

std::shared_ptr<Mesh> simplifiedCopy(const Mesh& mesh, float error) {
#ifdef TERMINUS_MESH_SIMPLIFIER
    constexpr size_t kSmallest = 64;  // triangles: fewer are not worth a second mesh
    // The copy is built without joints or weights, so a skinned mesh could not bend with it. The
    // vertex check also covers points[0] below.
    if (!mesh.joints.empty() || mesh.triangles() < kSmallest || mesh.vertices.empty()) return nullptr;
    const bool tinted = mesh.colors.size() == mesh.vertices.size();
    // Corners joined by position and colour: the hard edges of a flat-shaded
    // model would otherwise be seams that no edge may collapse across.
    std::vector<Vec3> points;
    std::vector<Vec4> tints;
    std::vector<uint32_t> joined(mesh.indices.size());
    {
        std::unordered_map<std::string, uint32_t> seen;
        std::vector<uint32_t> at(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const Vec3& p = mesh.vertices[i].position;
            const Vec4 c = tinted ? mesh.colors[i] : Vec4(1.f);
            std::string key(sizeof(p) + sizeof(c), '\0');
            std::memcpy(key.data(), &p, sizeof(p));
            std::memcpy(key.data() + sizeof(p), &c, sizeof(c));
            auto [it, fresh] = seen.try_emplace(std::move(key), static_cast<uint32_t>(points.size()));
            if (fresh) points.push_back(p), tints.push_back(c);
            at[i] = it->second;
        }
        for (size_t k = 0; k < mesh.indices.size(); ++k) joined[k] = at[mesh.indices[k]];
    }
    std::vector<uint32_t> kept(joined.size());
    // A quarter of the indices, rounded down to whole triangles: 210 give 52, then 51, which is 17
    // triangles.
    const size_t target = joined.size() / 4 / 3 * 3;
    float reached = 0.f;
    // `kept` starts at the full index count because the simplifier may need that much room; it
    // returns how many it wrote, which can exceed the target when `error` stops it first.
    kept.resize(meshopt_simplify(kept.data(), joined.data(), joined.size(), &points[0].x, points.size(), sizeof(Vec3), target,
                                 error, 0, &reached));
    // With 300 indices, 200 kept still pass and 201 do not.
    if (kept.empty() || kept.size() * 3 > mesh.indices.size() * 2) return nullptr;
    // Flat-shaded again: each triangle's corners carry its normal, shared
    // with the triangles beside it in the same plane.
    auto out = std::make_shared<Mesh>();
    std::map<std::array<int32_t, 4>, uint32_t> corners;
    for (size_t k = 0; k + 2 < kept.size(); k += 3) {
        const Vec3 a = points[kept[k]], b = points[kept[k + 1]], c = points[kept[k + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        // Collapsing can leave slivers with no usable normal.
        if (glm::dot(n, n) < 1e-20f) continue;
        const Vec3 unit = glm::normalize(n);
        for (size_t j = 0; j < 3; ++j) {
            // Normals a thousandth apart are one (the same plane, worked out from other corners).
            const uint32_t point = kept[k + j];
            const std::array<int32_t, 4> key{static_cast<int32_t>(point), static_cast<int32_t>(std::lround(unit.x * 1024.f)),
                                             static_cast<int32_t>(std::lround(unit.y * 1024.f)),
                                             static_cast<int32_t>(std::lround(unit.z * 1024.f))};
            auto [it, fresh] = corners.try_emplace(key, static_cast<uint32_t>(out->vertices.size()));
            if (fresh) {
                out->vertices.push_back({points[point], unit});
                if (tinted) out->colors.push_back(tints[point]);
            }
            out->indices.push_back(it->second);
        }
    }
    if (out->indices.empty()) return nullptr;
    // The kept points are a subset of the original ones, so the original box still holds them. The
    // id and `closed` are left for shareMesh to fill in.
    out->boundsMin = mesh.boundsMin, out->boundsMax = mesh.boundsMax;
    return out;
#else
    (void)mesh, (void)error;
    return nullptr;
#endif
}

}  // namespace engine
