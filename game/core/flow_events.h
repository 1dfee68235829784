#pragma once
// What the game's flow announces to the run-wide services that follow it
// (the ad manager, the sound player). The flow's screens and the director
// only announce; a service listens for what it cares about and decides
// what to do, so game/core knows none of them.
//
//   class Jukebox : public FlowListener {
//       void awake() override { listenToFlow(); }
//       void focusChanged(bool focus) override { ... }
//   };
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

namespace game {

/// The splash screen's timed steps, in their order.
enum class SplashStep {
    LoadAds,        // 2 s in: the first ads should start loading
    ShowNecessary,  // 3 s in: the banners the record switches on should show
};

class FlowListener : public engine::Behaviour {
public:
    virtual void splashStep(SplashStep /*step*/, const GameData& /*record*/) {}
    /// A screen of the flow has opened ("Loading", ...).
    virtual void sceneOpened(std::string_view /*name*/, const GameData& /*record*/) {}
    /// The application lost or regained focus (after the director set the time scale).
    virtual void focusChanged(bool /*focus*/) {}

    /// Hears every announcement from now until this is destroyed.
    void listenToFlow() { listeners_.emplace_back(*this); }

    /// Calls `hear(listener)` on every live listener, in the order they began listening.
    template <class Hear>
    static void announce(Hear&& hear) {
        std::erase_if(listeners_, [](const engine::Ref<FlowListener>& l) { return !l; });
        const auto live = listeners_;  // a listener may start or stop others
        for (const auto& l : live) {
            if (FlowListener* listener = l.get()) hear(*listener);
        }
    }

private:
    static inline std::vector<engine::Ref<FlowListener>> listeners_;
};

}  // namespace game
