#pragma once
// What a behaviour hears when two solid bodies start touching.
#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;

struct Collision {
    /// The receiver's collider and the one it hit; valid during the call.
    Collider* collider = nullptr;
    Collider* other = nullptr;
    Object* otherObject = nullptr;
    /// Speed of the contact points toward each other at impact, m/s.
    float relativeSpeed = 0.f;
    /// Contact point (world, y = 0) and normal pointing from the receiver to the other.
    Vec3 point{0.f};
    Vec3 normal{0.f};
};

}  // namespace engine
