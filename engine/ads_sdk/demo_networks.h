#pragma once
// The offline demo network: both SDKs answer as a phone would, without a
// network. Loads finish after DemoSettings::loadSeconds of real frame time
// (the game's time scale does not slow them). Full-screen ads cover the
// screen with an "Advertisement" card naming the network and take the
// application's focus while open; banners are drawn at their position with
// their size. Everything on screen lives under one run-wide object.
#include <memory>

#include "engine/ads_sdk/ad_sdk.h"

namespace engine {
class Object;
}

namespace engine::ads {

class DemoAdNetworks : public AdNetworks {
public:
    DemoAdNetworks();
    ~DemoAdNetworks() override;

    AdmobSdk& admob() override;
    UnityAdsSdk& unity() override;

    /// The run-wide object holding the demo's canvas, when it exists.
    Object* stage() const;

    class Stage;

private:
    class Admob;
    class Unity;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Admob> admob_;
    std::unique_ptr<Unity> unity_;
};

/// Seconds before a full-screen demo ad can be closed, and a rewarded video's length.
inline constexpr float kDemoCloseAfterSeconds = 3.f;
inline constexpr float kDemoRewardedSeconds = 5.f;

}  // namespace engine::ads
