#pragma once
// A trip of several legs for the autopilot on the same bus: drive to a goal,
// then wait there (brake held) until the level says the leg is done, then
// ask for the next leg. The planner looks at the level each time, so a leg
// can be a call at a fuel station or the stop that is shown now.
//
//   auto& trip = bus.add<Trip>();
//   trip.planner = [](std::string& why) -> Trip::Next { ... return Trip::Next::leg(l); };
//   trip.begin();
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/autopilot/autopilot.h"

namespace game {

class Trip : public engine::Behaviour {
public:
    struct Leg {
        std::string name;  // for messages: "stop", "terminal", "station"
        Autopilot::Goal goal;
        /// After arriving: the leg is done once this holds (none: at once).
        std::function<bool()> done;
        /// On the way: the leg is done as soon as this holds, no need to stop
        /// (a fuel station refuels as the bus drives in).
        std::function<bool()> reached;
        /// Unscaled seconds to wait for `done` before trying the leg again.
        float patience = 30.f;
        /// Fresh starts of the leg (stuck, or not taken) before the trip fails.
        int retries = 3;
    };
    struct Next {
        enum Kind { Drive, Finished, Failed } kind = Finished;
        Leg leg;
        std::string why;  // Failed
        static Next drive(Leg l) { return {Drive, std::move(l), {}}; }
        static Next finished() { return {Finished, {}, {}}; }
        static Next failed(std::string why) { return {Failed, {}, std::move(why)}; }
    };
    enum class State { Idle, Driving, Waiting, Arrived, Failed };

    /// What to do next, asked at the start and after each leg.
    std::function<Next()> planner;
    /// Called every frame of the trip, for what a driver does on the way
    /// (the SOS panel's refuel when the tank ran dry). A text back means the
    /// trip cannot go on: it fails with that reason.
    std::function<std::string()> watch;

    /// Starts the trip (the autopilot on this object, added when missing).
    void begin();
    /// Stops the trip and gives the controls back.
    void cancel();

    State state() const { return state_; }
    /// "idle", "driving", "arrived" or "failed: WHY".
    std::string describe() const;
    const Leg& leg() const { return leg_; }
    /// Seconds from begin() until the bus first stood at a "stop" leg's goal (-1: not yet).
    float firstStopSeconds() const { return firstStop_; }
    Autopilot& autopilot();
    const Autopilot* autopilotOrNull() const { return object().get<Autopilot>(); }

protected:
    void update() override;

private:
    void advance();
    void fail(const std::string& why);
    /// Drives the leg again from where the bus is, or fails when out of tries.
    void retry(const std::string& why);

    State state_ = State::Idle;
    Leg leg_;
    float waited_ = 0.f;
    float clock_ = 0.f;
    float firstStop_ = -1.f;
    std::string why_;
};

}  // namespace game
