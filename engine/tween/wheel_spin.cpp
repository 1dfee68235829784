#include "engine/tween/wheel_spin.h"

#include <cmath>

namespace engine {

void WheelSpin::start() { last_ = object().position(); }

void WheelSpin::update() {
    const Vec3 p = object().position();
    const float rolled = glm::dot(p - last_, object().forward());
    last_ = p;
    if (rolled == 0.f || radius <= 0.f) return;
    angle_ = std::fmod(angle_ + glm::degrees(rolled / radius), 360.f);
    const Quat turn = fromEuler(angle_, 0.f, 0.f);
    for (const Ref<Object>& w : wheels)
        if (w) w->setLocalRotation(turn);
}

}  // namespace engine
