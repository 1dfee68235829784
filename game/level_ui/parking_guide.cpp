#include "game/level_ui/parking_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/frontcheck.h"
#include "game/level/level_common.h"

namespace game {
namespace {
constexpr float kThere = 0.05f;  // m: closer than this reads as in

const engine::Collider* tailSensorOf(const engine::Object& bus) {
    for (const engine::Object* c : bus.children()) {
        if (c->layer() != "Back") continue;
        if (const auto* collider = c->get<engine::Collider>()) return collider;
    }
    return nullptr;
}
}  // namespace

float tailToGo(const engine::Collider& backZone, engine::Vec3 frontZoneCentre, const engine::Collider& tailSensor) {
    const engine::Vec3 back = backZone.object().position();
    engine::Vec3 along = frontZoneCentre - back;
    along.y = 0.f;
    if (glm::length(along) < 1e-4f) return 0.f;
    along = glm::normalize(along);
    const float zoneHalf = backZone.def().size.y * 0.5f, sensorHalf = tailSensor.def().size.y * 0.5f;
    const float at = glm::dot(tailSensor.object().position() - back, along);
    // Behind the zone: the bus must move on; level with it or past it: nothing to go.
    return std::max(0.f, -(zoneHalf + sensorHalf) - at);
}

engine::lang::Message parkingGuideText(float metresToGo) {
    if (metresToGo < kThere) return engine::lang::msg("Tail in the bay");
    char metres[48];
    std::snprintf(metres, sizeof metres, "%.1f", static_cast<double>(metresToGo));
    return engine::lang::msg("Tail: {0} m to go", metres);
}

void ParkingGuide::start() {
    // Every bay of the scene, the inactive levels' too: a level's group is shown after this.
    for (Frontcheck* f : world().findComponents<Frontcheck>(true)) bays_.emplace_back(*f);
    if (Panel) Panel->setActive(false);
}

void ParkingGuide::update() {
    if (!Panel) return;
    const engine::Object* bus = findPlayer(world());
    const engine::Collider* tail = bus ? tailSensorOf(*bus) : nullptr;
    const engine::Collider* zone = nullptr;
    engine::Vec3 front{0.f};
    for (const auto& bay : bays_) {
        const Frontcheck* f = bay.get();
        if (!f || !f->isActiveAndEnabled() || !f->back || !f->back->activeInHierarchy()) continue;
        // A stop whose passengers have boarded is behind us: the bus still
        // stands in it, but the way on is the terminal.
        if (const auto* stop = f->back->get<Backcheck1>(); stop && stop->TotalPassengers > 0) continue;
        // The terminal counts only once the help label sends the bus there.
        if (const auto* terminal = f->back->get<Backcheck>();
            terminal && (!terminal->Help || terminal->Help->text != kParkAtTerminal)) {
            continue;
        }
        zone = f->back->get<engine::Collider>();
        front = f->object().position();
        break;
    }
    const bool show = tail && zone;
    if (Panel->activeSelf() != show) Panel->setActive(show);
    if (!show) return;
    const float toGo = tailToGo(*zone, front, *tail);
    if (Label) Label->set(parkingGuideText(toGo));
    if (Bar) Bar->fillAmount = std::clamp(1.f - toGo / barMetres, 0.f, 1.f);
}

}  // namespace game
