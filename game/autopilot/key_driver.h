#pragma once
// The autopilot's hands on a keyboard: turns the controls it wants into
// presses and releases of the player's bound keys, as a person at a keyboard
// would. It looks at the bus and decides at most `kDecideEvery` seconds
// apart, and each decision reaches the keys `kReaction` seconds after it was
// made. Between the keys and the bus sits the player's own input, so the bus
// sees exactly what a player's keyboard would give it.
//
// Pedals are feathered (a key held for a share of the decisions in
// proportion to the pedal wanted); the wheel is steered by choosing, at each
// decision, the key that brings the wheel nearest to where it should point
// once the keys already on their way have acted.
#include <array>
#include <deque>

#include "engine/input/input.h"
#include "engine/input/key_bindings.h"
#include "engine/vehicle/vehicle_control.h"

namespace engine {
class InputRouter;
class VehicleController;
}

namespace game {

class KeyDriver {
public:
    static constexpr float kDecideEvery = 0.1f;  // s: ten decisions a second at most
    static constexpr float kReaction = 0.25f;    // s from seeing to the key moving

    /// Presses the keys bound in `router`, through it, as the console does.
    explicit KeyDriver(engine::InputRouter& router) : router_(router) {}

    /// Moves the driver's clock on and sends the keys whose time has come.
    /// Returns true when the next decision is due (at most every kDecideEvery).
    bool tick(float dt);
    /// One decision: what the driver wants now (`wanted`, `engineOn`) for
    /// the bus as it sees it, to reach the keys kReaction seconds from now.
    void decide(const engine::VehicleControl& wanted, bool engineOn, const engine::VehicleController& bus);
    /// Lets go of every key it holds (at once: the trip is over).
    void releaseAll();
    /// Whether the driver's finger is on the action's key now (pressed and not released).
    bool holding(engine::Action a) const { return down_[index(a)]; }

    /// Where the player's wheel is after `seconds` of holding `key`
    /// (-1 left, 0 none, +1 right), starting from `wheel`: the input's ramp.
    static float wheelAfter(float wheel, int key, float seconds);

private:
    struct Event {
        float at;  // driver's clock, s
        engine::Action action;
        bool down;
    };
    static size_t index(engine::Action a) { return static_cast<size_t>(a); }
    /// Queues the key's state for the moment the decision reaches the hands.
    void want(engine::Action a, bool down);
    /// A press now and a release a decision later (the engine and lever keys).
    void tap(engine::Action a);
    /// Sends the queued events that are due.
    void act();
    /// The steer key held from the hands' point of view at time `t` (-1, 0, +1).
    int steerKeyAt(float t) const;

    engine::Key boundKey(engine::Action a) const;
    void send(engine::Action a, bool down);

    engine::InputRouter& router_;
    float clock_ = 0.f;
    float sinceDecision_ = kDecideEvery;
    std::deque<Event> queue_;
    std::array<bool, static_cast<size_t>(engine::Action::Count)> down_{};      // as sent to the keys
    std::array<bool, static_cast<size_t>(engine::Action::Count)> planned_{};   // as last decided
    float throttleDebt_ = 0.f, brakeDebt_ = 0.f;  // feathering: pedal owed over the decisions
    float leverWaitUntil_ = 0.f, engineWaitUntil_ = 0.f;  // a tap is on its way until then
};

}  // namespace game
