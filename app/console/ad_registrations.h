#pragma once
// The script console's names for the ads: the ad manager, the two network
// adapters and the stand-in networks (see game_registrations.h).

namespace console {

/// Registers the ad classes; called once from registerGameReflection().
void registerAdsReflection();

}  // namespace console
