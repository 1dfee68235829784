#pragma once
// The statistics tracker: the metres the bus has moved since the level
// started (every jump included) and the happiness gauge.
#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class BusStatsHandler : public engine::Behaviour {
public:
    static inline engine::Instance<BusStatsHandler> instance;

    float distanceTravelled = 0.f;
    engine::Ref<engine::Slider> Happiness;  // the happiness gauge (discontent, 0 to 100)

    float HappinessCalculator() const;

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Vec3 lastPosition{0.f};
    engine::Ref<engine::Object> Player;
};

}  // namespace game
