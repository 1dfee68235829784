#include "engine/ads_sdk/ad_sdk.h"

#include "engine/ads_sdk/demo_networks.h"
#include "engine/ads_sdk/fake_networks.h"

namespace engine::ads {
namespace {

std::unique_ptr<AdNetworks>& current() {
    static std::unique_ptr<AdNetworks> networks;
    return networks;
}
FakeAdNetworks* currentFake = nullptr;

}  // namespace

DemoSettings& demoSettings() {
    static DemoSettings settings;
    return settings;
}

AdNetworks& networks() {
    if (!current()) useDemoNetworks();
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

FakeAdNetworks* fakeNetworks() { return currentFake; }

}  // namespace engine::ads
