#pragma once
// Hooks the script console drives the game through where a field or an
// operation is not enough: the bus's controls, the stand-in ad networks and
// the autopilot. Whoever owns the feature fills its hook once (at start-up
// or when its scene is built); an empty hook makes the console command a
// script error "... not available".
//
//   engine::console::hooks().vehicle.throttle = [](float x) { ...; return true; };
//
// The console fills the vehicle hooks it finds empty with defaults acting on
// the first VehicleController driven by a PlayerVehicleInput, and the ads
// hook with the test fake of the ad networks when the script uses `ads`
// (app/console/default_hooks.cpp); a level that needs more (the HUD's
// engine button image, say) sets its own when its scene is built.
//
// Each hook returns false, with a reason in `reply` where it takes one, when
// it could not act (no bus in play, no ad on screen): the console reports
// that line as failed and goes on.
#include <functional>
#include <string>
#include <vector>

namespace engine::console {

/// `engine on|off`, `throttle X`, `steer X`, `lever X`, `crash [N]`:
/// the bus in play's controls. Held inputs (throttle, steer) keep their
/// value until the script changes them.
struct VehicleHooks {
    std::function<bool(bool on)> engine;
    std::function<bool(float x)> throttle;  // 0..1
    std::function<bool(float x)> steer;     // -1 left .. +1 right
    std::function<bool(float x)> lever;     // drive below 0.5, reverse from 0.5
    /// n impacts above the controller's crash threshold.
    std::function<bool(int n)> crash;
};

/// `ads NETWORK ready|notready [interstitial|rewarded|banner]`,
/// `ads finish|skip|close|fail`: the words after "ads", already checked.
struct AdsHooks {
    std::function<bool(const std::vector<std::string>& words, std::string& reply)> command;
};

/// `drive to TARGET`, `drive route [keys]`, `teleport TARGET`, where TARGET is one
/// of stop, terminal, station, checkpoint. Driving starts and returns; the
/// script waits with `until autopilot == arrived`.
struct AutopilotHooks {
    std::function<bool(const std::string& target, std::string& reply)> driveTo;
    std::function<bool(std::string& reply)> driveRoute;
    /// `drive route keys`: the same route driven with the player's keys only.
    std::function<bool(std::string& reply)> driveRouteKeys;
    std::function<bool(const std::string& target, std::string& reply)> teleport;
    /// "idle", "driving" or "arrived", read by the console name `autopilot`.
    std::function<std::string()> state;
    /// Seconds from the start of the trip to resting at its first stop
    /// ("" before), read by the console name `firststop`.
    std::function<std::string()> firstStop;
};

struct Hooks {
    VehicleHooks vehicle;
    AdsHooks ads;
    AutopilotHooks autopilot;
};

/// The hooks of the run.
Hooks& hooks();

}  // namespace engine::console
