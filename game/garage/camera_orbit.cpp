#include "game/garage/camera_orbit.h"

#include <cmath>

#include "engine/core/world.h"

namespace game {

void CameraOrbit::update() {
    angle = std::fmod(angle + degreesPerSecond * world().time().deltaTime, 360.f);
    apply();
}

void CameraOrbit::apply() {
    const float yaw = glm::radians(angle);
    // The camera sits at yaw `angle` from the target and looks back at it.
    const engine::Vec3 offset{std::sin(yaw) * radius, height, std::cos(yaw) * radius};
    const engine::Vec3 eye = target + offset;
    const engine::Vec3 look = glm::normalize(target - eye);
    const float lookYaw = glm::degrees(std::atan2(look.x, look.z));
    const float lookPitch = glm::degrees(std::asin(-look.y));
    object().setPosition(eye);
    object().setEulerAngles({lookPitch, lookYaw, 0.f});
}

}  // namespace game
