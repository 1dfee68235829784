// The hooks' engine-level defaults, used until the game fills its own.
#include <memory>

#include "app/console/console.h"
#include "app/console/game_registrations.h"
#include "engine/ads_sdk/ad_sdk.h"
#include "engine/ads_sdk/fake_networks.h"
#include "engine/core/reflect_hooks.h"
#include "engine/core/world.h"
#include "engine/input/driving_pad.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"

namespace console {
namespace {
// What the script holds on the pedal and the wheel: the player's input
// starts each physics step from rest, so the script's values are fed in as
// its source.
struct HeldControls {
    float throttle = 0.f;
    float steer = 0.f;
};

engine::PlayerVehicleInput* playerInput() {
    engine::World* w = engine::World::currentOrNull();
    if (!w) return nullptr;
    for (auto* input : w->findComponents<engine::PlayerVehicleInput>()) {
        if (input->vehicle || input->get<engine::VehicleController>()) return input;
    }
    return nullptr;
}

engine::VehicleController* busInPlay() {
    // The level's bus in play carries the tag "Player".
    if (engine::World* w = engine::World::currentOrNull()) {
        if (engine::Object* bus = w->findWithTag("Player")) {
            if (auto* v = bus->get<engine::VehicleController>()) return v;
        }
    }
    if (auto* input = playerInput()) {
        return input->vehicle ? input->vehicle.get() : input->get<engine::VehicleController>();
    }
    engine::World* w = engine::World::currentOrNull();
    return w ? w->findComponent<engine::VehicleController>() : nullptr;
}

// Routes held inputs through the player's input (once per input object).
void holdThroughInput(const std::shared_ptr<HeldControls>& held) {
    auto* input = playerInput();
    if (!input) {
        if (auto* bus = busInPlay()) {
            bus->control.throttle = held->throttle;
            bus->control.steer = held->steer;
        }
        return;
    }
    input->source = [held](engine::VehicleControl& c) {
        c.throttle = held->throttle;
        c.steer = held->steer;
    };
}

void installVehicleDefaults() {
    auto& v = engine::console::hooks().vehicle;
    auto held = std::make_shared<HeldControls>();
    if (!v.engine) {
        v.engine = [](bool on) {
            auto* bus = busInPlay();
            if (bus) bus->setEngineRunning(on);
            return bus != nullptr;
        };
    }
    if (!v.throttle) {
        v.throttle = [held](float x) {
            if (!busInPlay()) return false;
            held->throttle = x;
            holdThroughInput(held);
            return true;
        };
    }
    if (!v.steer) {
        v.steer = [held](float x) {
            if (!busInPlay()) return false;
            held->steer = x;
            holdThroughInput(held);
            return true;
        };
    }
    if (!v.lever) {
        v.lever = [](float x) {
            auto* bus = busInPlay();
            if (!bus) return false;
            // The lever on the screen, when there is one, is what the input reads each step.
            auto* input = playerInput();
            if (input && input->pad) input->pad->showLever(x);
            bus->control.gearLever = x;
            return true;
        };
    }
    if (!v.crash) {
        v.crash = [](int n) {
            auto* bus = busInPlay();
            if (bus) bus->simulateImpacts(n);
            return bus != nullptr;
        };
    }
}

void installAdsDefaults(const Console& script) {
    auto& ads = engine::console::hooks().ads;
    // Only a script that commands the ad networks swaps in the fake; the
    // others see the demo network as a player would.
    if (ads.command || !script.uses("ads")) return;
    if (!engine::ads::fakeNetworks()) engine::ads::useFakeNetworks();
    // The SDK stand-ins' own console: fake | demo, readiness, the ad on screen.
    ads.command = [](const std::vector<std::string>& words, std::string& reply) {
        return engine::ads::consoleCommand(words, reply);
    };
}
}  // namespace

void installDefaultHooks(const Console& script) {
    installVehicleDefaults();
    installAutopilotHooks();
    installAdsDefaults(script);
}

}  // namespace console
