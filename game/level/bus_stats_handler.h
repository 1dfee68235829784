#pragma once
// The statistics tracker: distance driven and the happiness gauge.
#include "engine/core/instance.h"
#include "engine/ui/slider.h"

namespace game {

class BusStatsHandler : public engine::Behaviour {
public:
    static inline engine::Instance<BusStatsHandler> instance;

    float distanceTravelled = 0.f;
    engine::Ref<engine::Slider> Happiness;  // the happiness gauge (discontent, 0 to 100)

    float HappinessCalculator() const;

    void awake() override;
};

}  // namespace game
