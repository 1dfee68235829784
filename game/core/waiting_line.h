#pragma once
// A line that shows only while the world holds its time (start-up waiting on
// the network): "Connecting" with dots that come and go and a gentle pulse,
// so the screen visibly lives while nothing else may move. It hides on the
// first frame that covers time again.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class WaitingLine : public engine::Behaviour {
public:
    static constexpr const char* kWord = engine::lang::N_("Connecting");
    /// One more dot each step, up to three, then none again.
    static constexpr float kDotSeconds = 0.4f;
    /// One fade out and back in.
    static constexpr float kPulseSeconds = 1.6f;

    /// Shown while held; its object is switched on and off.
    engine::Ref<engine::Text> Label;

    void start() override;
    void heldUpdate(float unscaledDelta) override;
    void update() override;

private:
    void show(bool on);
    double clock_ = 0.0;  // held seconds so far
    float fullAlpha_ = 1.f;
};

}  // namespace game
