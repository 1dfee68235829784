#pragma once
// The 3D stage of the main menu and the bus showroom: a garage hall with a
// turntable, the four bus models on it (one shown at a time) and the main
// camera slowly orbiting the bus. It sits where the main menu's fixed garage
// view looks, so that view frames the bus.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "scenes/bus_models.h"

namespace engine {
class World;
class Camera;
}  // namespace engine

namespace game {
class CameraOrbit;
}

namespace scenes::menus {

struct Stage {
    engine::Camera* camera = nullptr;
    game::CameraOrbit* orbit = nullptr;
    std::vector<BusModel> buses;  // index = bus number; all shown until a controller picks one
};

/// The buses' destination displays show `route`.
Stage buildStage(engine::World& world, std::string_view route);

}  // namespace scenes::menus
