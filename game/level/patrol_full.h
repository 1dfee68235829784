#pragma once
// A fuel station: refuels the bus in play for cash when it drives in; the
// SOS panel uses the registered station for its paid refuel.
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class PatrolFull : public engine::Behaviour {
public:
    static inline engine::Instance<PatrolFull> instance;

    /// Added to the price of a refuel from the SOS panel.
    static constexpr int kSurcharge = 50;

    engine::Ref<engine::Slider> PatrolSlider;  // the fuel gauge
    engine::Ref<engine::Text> MoneyText;       // the notice label
    engine::Ref<engine::Object> Marker;        // the station's marker, hidden while the bus is inside

    /// 0: the station's own refuel; anything else: the SOS panel's, at +50.
    void Full(int charge);
    /// Fuel used in whole hundreds (0 to 100).
    int PatrolCheck() const;
    /// Locks the SOS panel's refuel, back and respawn buttons; leaves quit.
    void Interactablesfalse();

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Object> Player;
};

}  // namespace game
