/*
 * Projects each frame's movement onto the forward axis, turns that distance into an angle and
 * gives the same rotation to all the wheels.
 */
#include "engine/tween/wheel_spin.h"

#include <cmath>

#include "engine/core/world.h"

namespace engine {

void WheelSpin::start() { last_ = object().position(); }

void WheelSpin::update() {
    if (!world().drawn()) {
        Behaviour::update();  // nothing to see: not called again
        return;
    }
    const Vec3 p = object().position();
    const float rolled = glm::dot(p - last_, object().forward());
    last_ = p;
    if (rolled == 0.f || radius <= 0.f) return;
    // Distance over radius is in radians: 0.32 m on a 0.32 m wheel adds about 57.3 degrees. The
    // wrap keeps the float small and so precise.
    angle_ = std::fmod(angle_ + glm::degrees(rolled / radius), 360.f);
    const Quat turn = glm::angleAxis(glm::radians(angle_), kRight);  // fromEuler(angle_, 0, 0), its one turn
    for (const Ref<Object>& w : wheels)
        if (w) w->setLocalRotation(turn);
}

}  // namespace engine
