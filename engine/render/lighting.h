#pragma once
// Light and fog of the 3D view: one directional light with ambient light and
// linear distance fog in the camera's clear colour
// (nothing is drawn beyond the fog's end). Per world; a scene sets
// what differs with world.system<engine::Lighting>().
#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

struct Lighting : System {
    Vec3 towardsLight = glm::normalize(Vec3{0.35f, 0.9f, -0.25f});
    Color light{0.62f, 0.6f, 0.56f, 1.f};
    Color ambient{0.45f, 0.47f, 0.52f, 1.f};
    float fogStart = 120.f;
    float fogEnd = 700.f;
    /// The sky overhead; towards the horizon it fades into the camera's
    /// clear colour, which is also the fog's. Clear (alpha 0): no sky, the
    /// clear colour alone (indoor scenes).
    Color skyZenith = colors::clear;
};

}  // namespace engine
