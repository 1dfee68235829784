#include "scenes/menus/showroom_stage.h"

#include "scenes/mesh_part.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/garage/camera_orbit.h"
#include "game/menus/main_menu_handler.h"
#include "scenes/destination_display.h"

namespace scenes::menus {

namespace {
using engine::Color;
using engine::Vec3;

engine::Object& block(engine::Object& parent, const std::string& name, engine::Primitive mesh, Vec3 size, Vec3 at,
                      const engine::MaterialRef& material) {
    return meshPart(parent, name, mesh, size, at, material);
}

// Where the bus stands: in front of the garage camera, a little to the left
// of its centre line so the garage panel on the right leaves it in view.
Vec3 busSpot() {
    const auto pose = engine::fromEuler(game::MainMenuHandler::kGarageCameraEuler);
    const Vec3 forward = pose * engine::kForward;
    const Vec3 right = pose * engine::kRight;
    Vec3 spot = game::MainMenuHandler::kGarageCameraPosition + forward * 17.f - right * 3.2f;
    spot.y -= 1.4f;  // the bus's middle at the view's centre, its wheels on the floor
    return spot;
}

void buildHall(engine::Object& hall) {
    const auto floor = engine::makeMaterial("GarageFloor", Color::rgb(92, 96, 104));
    const auto lines = engine::makeMaterial("GarageLines", Color::rgb(250, 200, 40));
    const auto wall = engine::makeMaterial("GarageWall", Color::rgb(58, 70, 92));
    const auto trim = engine::makeMaterial("GarageTrim", Color::rgb(34, 40, 52));
    const auto turntable = engine::makeMaterial("Turntable", Color::rgb(150, 156, 168));
    const auto lamp = engine::makeMaterial("GarageLamp", Color::rgb(255, 246, 220));
    lamp->unlit = true;

    block(hall, "Floor", engine::Primitive::Box, {90.f, 0.2f, 90.f}, {0.f, -0.1f, 0.f}, floor);
    block(hall, "Turntable", engine::Primitive::Cylinder, {17.f, 0.16f, 17.f}, {0.f, 0.08f, 0.f}, turntable);
    block(hall, "TurntableRim", engine::Primitive::Cylinder, {17.6f, 0.1f, 17.6f}, {0.f, 0.05f, 0.f}, lines);
    // Parking bays marked on the floor around the turntable.
    for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        block(hall, "Bay" + std::to_string(i), engine::Primitive::Box, {0.25f, 0.02f, 14.f},
              {float(i) * 5.f, 0.01f, 22.f}, lines);
    }
    // Walls, pillars and a row of lamps high up.
    const float half = 45.f, height = 16.f;
    block(hall, "WallNorth", engine::Primitive::Box, {90.f, height, 0.6f}, {0.f, height / 2.f, half}, wall);
    block(hall, "WallSouth", engine::Primitive::Box, {90.f, height, 0.6f}, {0.f, height / 2.f, -half}, wall);
    block(hall, "WallEast", engine::Primitive::Box, {0.6f, height, 90.f}, {half, height / 2.f, 0.f}, wall);
    block(hall, "WallWest", engine::Primitive::Box, {0.6f, height, 90.f}, {-half, height / 2.f, 0.f}, wall);
    for (int i = -4; i <= 4; ++i) {
        const float at = float(i) * 10.f;
        for (const Vec3& p : {Vec3{at, 0.f, half - 0.8f}, Vec3{at, 0.f, -half + 0.8f}, Vec3{half - 0.8f, 0.f, at},
                              Vec3{-half + 0.8f, 0.f, at}}) {
            block(hall, "Pillar", engine::Primitive::Box, {1.2f, height, 1.2f}, p + Vec3{0.f, height / 2.f, 0.f}, trim);
        }
        block(hall, "Lamp", engine::Primitive::Box, {6.f, 0.3f, 1.f}, {at, height - 1.f, 10.f}, lamp);
        block(hall, "Lamp", engine::Primitive::Box, {6.f, 0.3f, 1.f}, {at, height - 1.f, -10.f}, lamp);
    }
    block(hall, "Stripe", engine::Primitive::Box, {90.f, 0.8f, 0.7f}, {0.f, 3.f, half - 0.2f}, lines);
    block(hall, "Stripe", engine::Primitive::Box, {0.7f, 0.8f, 90.f}, {half - 0.2f, 3.f, 0.f}, lines);
}
}  // namespace

Stage buildStage(engine::World& world, std::string_view route) {
    Stage stage;
    const Vec3 spot = busSpot();
    engine::Object& hall = world.create("GarageHall");
    hall.setPosition(spot);
    buildHall(hall);

    engine::Object& buses = world.create("Buses");
    buses.setPosition(spot + Vec3{0.f, 0.16f, 0.f});
    // Three-quarter view from the garage camera: front and the door side.
    const float cameraYaw = game::MainMenuHandler::kGarageCameraEuler.y;
    buses.setEulerAngles({0.f, cameraYaw + 180.f + 50.f, 0.f});
    for (int n = 0; n < kBusModels; ++n) {
        stage.buses.push_back(buildBusModel(world, n, &buses));
        lightHeadLamps(stage.buses.back());
        showRoute(stage.buses.back(), route);
    }

    engine::Object& cameraObject = world.create("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.add<engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50.f;
    camera.clearColor = Color::rgb(28, 34, 48);
    auto& orbit = cameraObject.add<game::CameraOrbit>();
    // Looking a little below the bus keeps it clear of the title and the bar.
    orbit.target = spot + Vec3{0.f, 0.9f, 0.f};
    orbit.radius = 16.f;
    orbit.height = 4.5f;
    orbit.degreesPerSecond = 7.f;
    orbit.angle = cameraYaw + 180.f;  // starts near the garage view
    orbit.apply();
    stage.camera = &camera;
    stage.orbit = &orbit;
    return stage;
}

}  // namespace scenes::menus
