#include "engine/render/meshes.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// A point inside the primitive being built: normals face away from it.
Vec3 inside{0.f};

void tri(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c) {
    // Culling is off, so only the normal's direction matters.
    const Vec3 cr = glm::cross(b - a, c - a);
    if (glm::length(cr) < 1e-9f) return;  // the poles of the sphere
    Vec3 n = glm::normalize(cr);
    const Vec3 centre = (a + b + c) / 3.f;
    if (glm::dot(n, centre - inside) < 0.f) n = -n;  // primitives are convex
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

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
    // Two-sided by construction of the shader (culling off); normal up.
    const float h = 0.5f;
    const Vec3 n = kUp;
    return {{{-h, 0, -h}, n}, {{h, 0, -h}, n}, {{h, 0, h}, n}, {{-h, 0, -h}, n}, {{h, 0, h}, n}, {{-h, 0, h}, n}};
}

std::vector<MeshVertex> wedge() {
    std::vector<MeshVertex> v;
    inside = {0.f, -0.25f, 0.25f};
    const float h = 0.5f;
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
    quad(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // back, full height
    quad(v, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h});    // slope
    tri(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h});
    tri(v, {h, -h, -h}, {h, -h, h}, {h, h, h});
    inside = Vec3{0.f};
    return v;
}

std::vector<MeshVertex> cylinder(bool smooth) {
    std::vector<MeshVertex> v;
    const int n = 20;
    const float r = 0.5f, h = 0.5f;
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const Vec3 p0{r * std::cos(a0), 0, r * std::sin(a0)}, p1{r * std::cos(a1), 0, r * std::sin(a1)};
        const Vec3 b0 = p0 + Vec3{0, -h, 0}, b1 = p1 + Vec3{0, -h, 0}, t0 = p0 + Vec3{0, h, 0}, t1 = p1 + Vec3{0, h, 0};
        if (smooth) {
            const Vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
            v.insert(v.end(), {{b0, n0}, {b1, n1}, {t1, n1}, {b0, n0}, {t1, n1}, {t0, n0}});
        } else {
            quad(v, b0, b1, t1, t0);
        }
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
        const float th = kPi * ring / rings, ph = 2 * kPi * seg / segs;
        return Vec3{0.5f * std::sin(th) * std::cos(ph), 0.5f * std::cos(th), 0.5f * std::sin(th) * std::sin(ph)};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (smooth) {
                if (i != rings - 1)
                    for (Vec3 p : {a, b, c}) v.push_back({p, glm::normalize(p)});
                if (i != 0)
                    for (Vec3 p : {a, c, d}) v.push_back({p, glm::normalize(p)});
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
    return box();
}

}  // namespace engine
