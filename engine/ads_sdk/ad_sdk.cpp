/*
 * Owns the one set of ad networks in use and swaps it on request. The set is created on first use,
 * and each selection replaces the previous one, so references obtained earlier from networks() do
 * not survive a switch.
 */
#include "engine/ads_sdk/ad_sdk.h"

#include <cstdlib>
#include <string_view>

#include "engine/ads_sdk/demo_networks.h"
#include "engine/ads_sdk/fake_networks.h"

namespace engine::ads {
namespace {

std::unique_ptr<AdNetworks>& current() {
    static std::unique_ptr<AdNetworks> networks;
    return networks;
}
// Non-owning view of the object in current(), null while the demo is selected; both selectors must
// keep the two in step.
FakeAdNetworks* currentFake = nullptr;

}  // namespace

DemoSettings& demoSettings() {
    static DemoSettings settings;
    return settings;
}

AdNetworks& networks() {
    if (!current()) {
        const char* choice = std::getenv("TERMINUS_ADS");
        if (choice && std::string_view(choice) == "fake") useFakeNetworks();
        else useDemoNetworks();
    }
    return *current();
}

void useDemoNetworks() {
    currentFake = nullptr;
    current() = std::make_unique<DemoAdNetworks>();
}

FakeAdNetworks& useFakeNetworks() {
    auto fake = std::make_unique<FakeAdNetworks>();
    currentFake = fake.get();
    current() = std::move(fake);
    return *currentFake;
}

FakeAdNetworks* fakeNetworks() {
    // Forces the first selection, so TERMINUS_ADS is honoured even when this is the first call.
    networks();
    return currentFake;
}

bool consoleCommand(const std::vector<std::string>& words, std::string& reply) {
    if (words.size() == 1 && words[0] == "fake") {
        useFakeNetworks();
        reply = "ok";
        return true;
    }
    if (words.size() == 1 && words[0] == "demo") {
        useDemoNetworks();
        reply = "ok";
        return true;
    }
    FakeAdNetworks* fake = fakeNetworks();
    if (!fake) {
        reply = "the demo network is in use (ads fake selects the fake)";
        return false;
    }
    return fake->command(words, reply);
}

}  // namespace engine::ads
