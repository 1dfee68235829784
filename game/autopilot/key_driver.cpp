#include "game/autopilot/key_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_routing.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"

namespace game {
namespace {
using engine::Action;
constexpr float kTick = 0.02f;   // the physics step the input's wheel ramp runs on
constexpr float kTapLength = KeyDriver::kDecideEvery;

}  // namespace

engine::Key KeyDriver::boundKey(Action a) const {
    for (engine::Key k : router_.bindings().keys(a)) {
        if (k != engine::kNoKey) return k;
    }
    return engine::kNoKey;
}

void KeyDriver::send(Action a, bool down) {
    if (engine::Key k = boundKey(a); k != engine::kNoKey) router_.injectKey(k, down);
}

float KeyDriver::wheelAfter(float wheel, int key, float seconds) {
    const float target = static_cast<float>(std::clamp(key, -1, 1));
    for (float t = 0.f; t < seconds - 1e-4f; t += kTick) {
        const bool easing = target == 0.f || target * wheel < 0.f;
        const float rate = easing ? engine::PlayerVehicleInput::kSteerReturnRate : engine::PlayerVehicleInput::kSteerRate;
        wheel += std::clamp(target - wheel, -rate * kTick, rate * kTick);
    }
    return wheel;
}

bool KeyDriver::tick(float dt) {
    clock_ += dt;
    sinceDecision_ += dt;
    act();
    return sinceDecision_ >= kDecideEvery - 1e-4f;
}

void KeyDriver::releaseAll() {
    queue_.clear();
    for (size_t i = 0; i < down_.size(); ++i) {
        if (down_[i]) send(static_cast<Action>(i), false);
        down_[i] = planned_[i] = false;
    }
    throttleDebt_ = brakeDebt_ = 0.f;
}

int KeyDriver::steerKeyAt(float t) const {
    bool left = down_[index(Action::SteerLeft)], right = down_[index(Action::SteerRight)];
    for (const Event& e : queue_) {
        if (e.at > t) break;
        if (e.action == Action::SteerLeft) left = e.down;
        if (e.action == Action::SteerRight) right = e.down;
    }
    return (right ? 1 : 0) - (left ? 1 : 0);
}

void KeyDriver::decide(const engine::VehicleControl& wanted, bool engineOn, const engine::VehicleController& bus) {
    sinceDecision_ = 0.f;
    const float reach = clock_ + kReaction;

    // The wheel: where it will be when this decision reaches the keys, from
    // what the hands are already doing; then the key that brings it nearest
    // to where it should point a decision later.
    float wheel = bus.control.steer;
    for (float t = clock_; t < reach - 1e-4f; t += kTick) wheel = wheelAfter(wheel, steerKeyAt(t), kTick);
    int best = 0;
    float bestMiss = 1e9f;
    for (int key : {0, -1, 1}) {
        const float miss = std::abs(wheelAfter(wheel, key, kDecideEvery) - wanted.steer);
        if (miss < bestMiss - 1e-3f) {
            bestMiss = miss;
            best = key;
        }
    }
    want(Action::SteerLeft, best < 0);
    want(Action::SteerRight, best > 0);

    // Pedals, feathered: each decision holds the key or not, so that over a
    // few decisions the pedal averages what is wanted. Never both at once.
    const float throttle = std::clamp(wanted.throttle, 0.f, 1.f);
    const float brake = std::clamp(wanted.brake, 0.f, 1.f);
    throttleDebt_ = std::clamp(throttleDebt_ + throttle, -1.f, 1.f);
    brakeDebt_ = std::clamp(brakeDebt_ + brake, -1.f, 1.f);
    bool onThrottle = false, onBrake = false;
    if (brake >= throttle && brake > 0.f) {
        onBrake = brake > 0.9f || brakeDebt_ >= 0.5f;
        throttleDebt_ = 0.f;
    } else if (throttle > 0.f) {
        onThrottle = throttle > 0.9f || throttleDebt_ >= 0.5f;
        brakeDebt_ = 0.f;
    } else {
        throttleDebt_ = brakeDebt_ = 0.f;
    }
    if (onThrottle) throttleDebt_ -= 1.f;
    if (onBrake) brakeDebt_ -= 1.f;
    want(Action::Throttle, onThrottle);
    want(Action::Brake, onBrake);

    // The lever and the engine switch are one key each that toggles: tap it
    // when what the dashboard shows is not what is wanted, then wait to see it.
    const bool reverseWanted = wanted.gearLever >= 0.5f;
    const bool inReverse = bus.gear() == engine::Gear::Reverse;
    if (reverseWanted != inReverse && clock_ >= leverWaitUntil_) {
        tap(Action::GearToggle);
        leverWaitUntil_ = reach + kTapLength + kDecideEvery;
    }
    if (engineOn != bus.engineRunning() && clock_ >= engineWaitUntil_) {
        tap(Action::EngineToggle);
        engineWaitUntil_ = reach + kTapLength + kDecideEvery;
    }
}

void KeyDriver::want(Action a, bool down) {
    if (planned_[index(a)] == down) return;
    planned_[index(a)] = down;
    queue_.push_back({clock_ + kReaction, a, down});
}

void KeyDriver::tap(Action a) {
    queue_.push_back({clock_ + kReaction, a, true});
    queue_.push_back({clock_ + kReaction + kTapLength, a, false});
}

void KeyDriver::act() {
    // Events are queued in time order: every decision adds at the same delay.
    std::stable_sort(queue_.begin(), queue_.end(), [](const Event& x, const Event& y) { return x.at < y.at; });
    while (!queue_.empty() && queue_.front().at <= clock_ + 1e-4f) {
        const Event e = queue_.front();
        queue_.pop_front();
        if (down_[index(e.action)] == e.down) continue;
        down_[index(e.action)] = e.down;
        send(e.action, e.down);
    }
}

}  // namespace game
