/*
 * Builds quaternions from Euler degrees and reads the angles back out of a rotation, wrapped into
 * one turn.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Quat fromEuler(const Vec3& d) {
    const Quat qy = glm::angleAxis(glm::radians(d.y), kUp);
    const Quat qx = glm::angleAxis(glm::radians(d.x), kRight);
    const Quat qz = glm::angleAxis(glm::radians(d.z), kForward);
    return qy * qx * qz;
}

namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative angle lands just under a full turn: -0.00005 becomes about 359.99995, which
    // is returned as 0.
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}
}  // namespace

Vec3 toEuler(const Quat& q) {
    // Inverse of qy * qx * qz: decompose the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; forward = m[2], up = m[1], right = m[0]
    const float sx = -m[2][1];
    float x, y, z;
    // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis, so
    // the other branch gives the whole turn to yaw.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

float yawOf(const Quat& q) {
    const Vec3 f = q * kForward;
    return wrap360(glm::degrees(std::atan2(f.x, f.z)));
}

}  // namespace engine
