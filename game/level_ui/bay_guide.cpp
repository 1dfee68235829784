#include "game/level_ui/bay_guide.h"

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/backcheck.h"
#include "game/level/backcheck1.h"
#include "game/level/level_common.h"

namespace game {
namespace {
constexpr engine::Color kGood = engine::Color::rgb(110, 230, 130);
constexpr engine::Color kOff = engine::Color::rgb(255, 200, 70);
constexpr engine::Color kPlain = engine::colors::white;
// Beyond the far end by this much the nose counts as past the bay.
constexpr float kOvershootSlack = 0.5f;  // m

float cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
}  // namespace

BayReading readBay(const BayPose& bay, engine::Vec2 busCentre, engine::Vec2 busForward, float busLength) {
    BayReading r;
    const engine::Vec2 along = glm::length(bay.along) > 1e-4f ? glm::normalize(bay.along) : engine::Vec2{0.f, 1.f};
    const engine::Vec2 right{along.y, -along.x};
    const engine::Vec2 d = busCentre - bay.centre;
    r.ahead = -glm::dot(d, along);
    r.offset = glm::dot(d, right);
    const engine::Vec2 fwd = glm::length(busForward) > 1e-4f ? glm::normalize(busForward) : along;
    // Positive when the bus is turned clockwise from the bay, seen from above: to the right.
    r.angle = glm::degrees(std::atan2(-cross(along, fwd), glm::dot(along, fwd)));
    r.overshot = glm::dot(d, along) + busLength * 0.5f > bay.size.y * 0.5f + kOvershootSlack;
    r.offsetGood = std::abs(r.offset) <= kBayOffsetGood;
    r.angleGood = std::abs(r.angle) <= kBayAngleGood;
    return r;
}

std::string bayAheadText(const BayReading& r) {
    if (r.overshot) return "Reverse to the stop";
    if (r.ahead >= 0.3f) return format("Bay: %.1f m ahead", static_cast<double>(r.ahead));
    // Level with it: in only when straight in it too.
    return r.offsetGood && r.angleGood ? "In the bay" : "Level with the bay";
}

std::string bayOffsetText(const BayReading& r) {
    if (r.offsetGood) return "Sideways: lined up";
    // Where the bus sits: a bus right of the bay must go left.
    return format(r.offset > 0.f ? "Sideways: %.1f m right" : "Sideways: %.1f m left", std::abs(static_cast<double>(r.offset)));
}

std::string bayAngleText(const BayReading& r) {
    if (r.angleGood) return "Angle: straight";
    return format(r.angle > 0.f ? "Angle: %.0f\u00b0 right" : "Angle: %.0f\u00b0 left", std::abs(static_cast<double>(r.angle)));
}

void BayGuide::start() {
    if (Panel) Panel->setActive(false);
}

void BayGuide::update() {
    if (!Panel) return;
    current_ = nullptr;
    const engine::Object* bus = findPlayer(world());
    const engine::VehicleController* v = bus ? bus->get<engine::VehicleController>() : nullptr;
    BayReading reading;
    if (bus) {
        const engine::Vec2 at = engine::toPlane(bus->position());
        const float yaw = glm::radians(engine::yawOf(bus->rotation()));
        const engine::Vec2 fwd{std::sin(yaw), std::cos(yaw)};
        const float length = v ? v->settings.length : 12.f;
        for (const Bay& bay : Bays) {
            if (!bay.live || !bay.live->activeInHierarchy()) continue;
            if (const Backcheck1* stop = bay.stop.get(); stop && stop->TotalPassengers > 0) continue;
            if (bay.terminal && (!Help || Help->text != kParkAtTerminal)) continue;
            if (glm::distance(at, bay.pose.centre) > kBayGuideRange) continue;
            current_ = &bay;
            reading = readBay(bay.pose, at, fwd, length);
            break;
        }
    }
    const bool show = current_ != nullptr;
    if (Panel->activeSelf() != show) Panel->setActive(show);
    if (!show) return;
    if (Ahead) {
        Ahead->text = bayAheadText(reading);
        Ahead->color = reading.overshot ? kOff : kPlain;
    }
    if (Offset) {
        Offset->text = bayOffsetText(reading);
        Offset->color = reading.offsetGood ? kGood : kOff;
    }
    if (Angle) {
        Angle->text = bayAngleText(reading);
        Angle->color = reading.angleGood ? kGood : kOff;
    }
    if (BackArrow && BackArrow->activeSelf() != reading.overshot) BackArrow->setActive(reading.overshot);
}

}  // namespace game
