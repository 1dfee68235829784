/*
 * Drives a trip leg by leg as a state machine stepped once per update(). begin() clears the last
 * run and calls advance(), which asks `planner` for a leg, so the planner must be set first.
 * Driving turns to Waiting when the pilot arrives, and a finished leg goes back through advance();
 * trouble goes through retry(), and fail() ends the trip.
 */
#include "game/autopilot/trip.h"

#include "engine/core/world.h"

namespace game {

Autopilot& Trip::autopilot() {
    if (auto* a = object().get<Autopilot>()) return *a;
    return object().add<Autopilot>();
}

void Trip::begin() {
    state_ = State::Idle;
    why_.clear();
    clock_ = 0.f;
    firstStop_ = -1.f;
    advance();
}

// Looks the pilot up with get() and not autopilot(), so cancelling never adds one.
void Trip::cancel() {
    state_ = State::Idle;
    if (auto* a = object().get<Autopilot>()) a->release();
}

std::string Trip::describe() const {
    switch (state_) {
        case State::Idle: return "idle";
        case State::Driving:
        case State::Waiting: return "driving";
        case State::Arrived: return "arrived";
        case State::Failed: return "failed: " + why_;
    }
    return "idle";
}

void Trip::fail(const std::string& why) {
    state_ = State::Failed;
    why_ = why;
    // Stand still where we are: a failed trip must not roll on.
    autopilot().hold();
}

// With `retries` at 3, the leg is driven up to four times: the first try and three fresh starts.
void Trip::retry(const std::string& why) {
    if (leg_.retries <= 0) {
        fail(why);
        return;
    }
    --leg_.retries;
    waited_ = 0.f;
    state_ = State::Driving;
    autopilot().driveTo(leg_.goal);
}

void Trip::advance() {
    if (!planner) {
        fail("nothing planned");
        return;
    }
    Next next = planner();
    switch (next.kind) {
        case Next::Drive:
            leg_ = std::move(next.leg);
            waited_ = 0.f;
            state_ = State::Driving;
            autopilot().driveTo(leg_.goal);
            break;
        case Next::Finished:
            state_ = State::Arrived;
            autopilot().hold();
            break;
        case Next::Failed:
            fail(next.why);
            break;
    }
}

void Trip::update() {
    Autopilot& pilot = autopilot();
    if (state_ == State::Driving || state_ == State::Waiting) clock_ += world().time().deltaTime;
    if (watch && (state_ == State::Driving || state_ == State::Waiting)) {
        if (std::string why = watch(); !why.empty()) {
            fail(why);
            return;
        }
    }
    if (state_ == State::Driving) {
        if (pilot.stuck()) {
            retry("stuck on the way to the " + leg_.name);
            return;
        }
        if (leg_.reached && leg_.reached()) {
            advance();
            return;
        }
        if (!pilot.arrived()) return;
        // A negative value means no stop yet, so later stops leave the first time alone.
        if (firstStop_ < 0.f && leg_.name == "stop") firstStop_ = clock_;
        state_ = State::Waiting;
        // Falls through to the check below, so a leg without `done` advances in the frame it
        // arrives.
        waited_ = 0.f;
    }
    if (state_ != State::Waiting) return;
    // Unscaled: a result panel slows the game almost to a halt.
    waited_ += world().time().unscaledDeltaTime;
    if (!leg_.done || leg_.done()) {
        advance();
        return;
    }
    // Tested after `done`, so a leg that completes in the frame its patience runs out still
    // counts.
    if (waited_ > leg_.patience) retry("the " + leg_.name + " did not take the bus");
}

}  // namespace game
