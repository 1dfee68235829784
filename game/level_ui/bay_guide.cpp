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

// A figure as the guide shows it ("12.5"): the same in every language.
std::string figure(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A figure in the units it is shown to ("%.1f": tenths, "%.0f": ones), rounded
// the way the text is printed: a float times ten is exact in a double, and
// both round half to even.
long long shownUnits(float value, double scale) { return std::llrint(std::abs(static_cast<double>(value)) * scale); }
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

engine::lang::Message bayAheadText(const BayReading& r) {
    using engine::lang::msg;
    if (r.overshot) return msg("Reverse to the stop");
    if (r.ahead >= 0.3f) return msg("Bay: {0} m ahead", figure("%.1f", static_cast<double>(r.ahead)));
    // Level with it: in only when straight in it too.
    return r.offsetGood && r.angleGood ? msg("In the bay") : msg("Level with the bay");
}

engine::lang::Message bayOffsetText(const BayReading& r) {
    using engine::lang::msg;
    if (r.offsetGood) return msg("Sideways: lined up");
    // Where the bus sits: a bus right of the bay must go left.
    const std::string metres = figure("%.1f", std::abs(static_cast<double>(r.offset)));
    return r.offset > 0.f ? msg("Sideways: {0} m right", metres) : msg("Sideways: {0} m left", metres);
}

engine::lang::Message bayAngleText(const BayReading& r) {
    using engine::lang::msg;
    if (r.angleGood) return msg("Angle: straight");
    const std::string degrees = figure("%.0f", std::abs(static_cast<double>(r.angle)));
    return r.angle > 0.f ? msg("Angle: {0}\u00b0 right", degrees) : msg("Angle: {0}\u00b0 left", degrees);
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
            // The cheap question first: most bays are far away.
            if (glm::distance(at, bay.pose.centre) > kBayGuideRange) continue;
            if (!bay.live || !bay.live->activeInHierarchy()) continue;
            if (const Backcheck1* stop = bay.stop.get(); stop && stop->TotalPassengers > 0) continue;
            if (bay.terminal && (!Help || Help->text != kParkAtTerminal)) continue;
            current_ = &bay;
            reading = readBay(bay.pose, at, fwd, length);
            break;
        }
    }
    const bool show = current_ != nullptr;
    if (Panel->activeSelf() != show) Panel->setActive(show);
    if (!show) {
        shown_ = Shown{};  // made afresh when it shows again
        return;
    }
    // Equal when the lines below would say the same (see the texts above).
    Shown now;
    now.sentences = unsigned(reading.overshot) | unsigned(reading.ahead >= 0.3f) << 1 |
                    unsigned(reading.offsetGood) << 2 | unsigned(reading.angleGood) << 3 |
                    unsigned(reading.offset > 0.f) << 4 | unsigned(reading.angle > 0.f) << 5;
    if (!reading.overshot && reading.ahead >= 0.3f) now.ahead = shownUnits(reading.ahead, 10.0);
    if (!reading.offsetGood) now.offset = shownUnits(reading.offset, 10.0);
    if (!reading.angleGood) now.angle = shownUnits(reading.angle, 1.0);
    const bool changed = !(now == shown_);
    shown_ = now;
    if (Ahead) {
        if (changed) Ahead->set(bayAheadText(reading));
        Ahead->color = reading.overshot ? kOff : kPlain;
    }
    if (Offset) {
        if (changed) Offset->set(bayOffsetText(reading));
        Offset->color = reading.offsetGood ? kGood : kOff;
    }
    if (Angle) {
        if (changed) Angle->set(bayAngleText(reading));
        Angle->color = reading.angleGood ? kGood : kOff;
    }
    if (BackArrow && BackArrow->activeSelf() != reading.overshot) BackArrow->setActive(reading.overshot);
}

}  // namespace game
