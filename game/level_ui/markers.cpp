#include "game/level_ui/markers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "game/level_ui/ui_clone.h"

namespace game {

namespace {
bool isLiveMain(const engine::Camera* c) { return c && c->isMain && c->isActiveAndEnabled(); }


// The first image among the indicator's descendants (the marker graphic).
const engine::Image* markerImage(const engine::Object& indicator) {
    for (const engine::Object* c : indicator.children()) {
        if (const auto* image = c->getInChildren<engine::Image>(true)) return image;
    }
    return nullptr;
}
}  // namespace

std::string formatMarkerDistance(float metres) {
    // Halves round away from zero, as the "0" number format does.
    return std::to_string(std::lround(metres)) + "m";
}

void Markers::start() {
    IsIndicatorOffTheScreen = false;
    Player = world().findWithTag("Player");
    engine::Object* container = world().find("Waypoints");
    if (container) area_ = container->get<WaypointArea>();
    if (!container || !IndicatorTemplate) return;
    engine::Object& indicator = cloneUi(*IndicatorTemplate, *container);
    indicator.setActive(true);
    WayPoint = indicator;
    Distance = indicator.getInChildren<engine::Text>(true);
}

void Markers::update() {
    // The bus rarely changes: look again only once the one we have is gone.
    if (!Player || !Player->activeInHierarchy() || Player->tag() != "Player") Player = world().findWithTag("Player");
    if (!WayPoint) return;
    engine::Object& indicator = *WayPoint;

    engine::Vec2 half{0.f};
    if (const auto* image = markerImage(indicator)) {
        if (const auto* rect = image->get<engine::Rect>()) half = rect->size * 0.5f;
    }
    // Inside the screen, and off the HUD's controls where the HUD says where they are.
    const engine::Vec2 lo = area_ ? area_->min : engine::Vec2{0.f, 0.f};
    const engine::Vec2 hi = area_ ? area_->max : engine::Vec2{engine::kCanvasWidth, engine::kCanvasHeight};
    const float minX = lo.x + half.x, maxX = hi.x - half.x;
    const float minY = lo.y + half.y, maxY = hi.y - half.y;

    const engine::Vec3 target = object().position();
    engine::Vec3 s{0.f, 0.f, -1.f};
    // The main camera rarely changes: kept while it stays the live main one.
    if (!isLiveMain(camera_.get())) camera_ = engine::Camera::liveMain(world());
    if (const engine::Camera* camera = camera_.get()) {
        s = camera->worldToScreen(target + offSet, engine::kCanvasWidth, engine::kCanvasHeight);
    }
    const float x = std::clamp(s.x, minX, std::max(minX, maxX));
    const float y = std::clamp(s.y, minY, std::max(minY, maxY));
    // Behind the camera there is no edge to pin to: hide instead.
    if (!IsIndicatorOffTheScreen) indicator.setActive(s.z > 0.f);
    // Where it stands on the screen is only for the eye.
    if (world().drawn()) indicator.setPosition({x, y, s.z});

    if (!Player) return;
    const float d = glm::distance(target, Player->position());
    if (Distance) Distance->text = formatMarkerDistance(d);
    if (d < kMarkerReachedDistance && !IsIndicatorOffTheScreen) {
        IsIndicatorOffTheScreen = true;
        indicator.setActive(false);
    }
}

}  // namespace game
