#pragma once
// The four bus models, built the same way in every scene that shows a bus
// (main menu, showroom, level), so a bus looks alike everywhere. Each bus
// has one body material for the whole run: painting it in the garage shows
// in the showroom and the level too.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/vehicle/vehicle_controller.h"

namespace engine {
class MeshRenderer;
class VehicleLights;
class World;
}

namespace scenes {

inline constexpr int kBusModels = 4;
/// Rim variants per wheel besides the stock rim (child 0).
inline constexpr int kRimVariants = 3;

struct BusModel {
    engine::Object* root = nullptr;        // the bus; origin on the ground at its centre, facing +z
    engine::Object* chassis = nullptr;     // every visible part, under the root (lifted on kerbs)
    engine::MaterialRef body;              // the shared body material
    std::vector<engine::Object*> rimHolders;  // one per wheel: child 0 stock rim, child k variant k
    engine::Object* leftDoor = nullptr;    // door leaves; null on the bus without doors (bus 2)
    engine::Object* rightDoor = nullptr;
    // The destination displays' dark panels, front and back (showRoute writes on them).
    std::vector<engine::Object*> displays;
    // Lamps, dark until a level's VehicleLights lights them.
    std::vector<engine::MeshRenderer*> headLights, brakeLights, reverseLights;
    float length = 12.f;
    float width = 2.5f;
    float height = 3.2f;
};

/// The body material of bus n (0 to 3), one object for the whole run.
engine::MaterialRef busBodyMaterial(int n);
/// The colour the layout gives bus n's body (its own colour).
engine::Color busOwnColor(int n);
/// Paint 1 red, 2 green, 3 blue (0 gives the bus's own colour).
engine::Color paintColor(int bus, int paint);
/// Length, width and height of bus n in metres.
engine::Vec3 busDimensions(int n);

/// Bus n's handling in a level: its size, weight and engine.
engine::VehicleSettings busVehicleSettings(int n);
/// Head lights on, for a bus on show (the showroom has no one to switch them).
void lightHeadLamps(const BusModel& model);
/// Hands the model's lamps to the lights that switch them.
void wireBusLamps(engine::VehicleLights& lights, const BusModel& model);

/// Builds bus n under `parent` (a root object when null). Rim variants start
/// hidden, the stock rims shown; doors closed. No physics: the level adds it.
BusModel buildBusModel(engine::World& world, int n, engine::Object* parent = nullptr);

}  // namespace scenes
