#pragma once
// The fuel watcher: drains the tank while the engine runs, opens the SOS
// panel when it is empty, and ends the level when the passengers' discontent
// reaches its limit. Crashes raise the discontent through ReduceHappiness.
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class PatrolBar : public engine::Behaviour {
public:
    static inline engine::Instance<PatrolBar> instance;

    static constexpr float kEmptyTank = 10000.f;
    static constexpr float kCrashDiscontent = 5.f;
    static constexpr float kDiscontentLimit = 100.f;
    /// Where the gauge is left once the loss is reported, so it is reported once.
    static constexpr float kLostDiscontent = 95.f;

    engine::Ref<engine::Slider> PatrolSlider;     // fuel used, 0 to 10000
    engine::Ref<engine::Slider> HappinessSlider;  // discontent, 0 to 100

    /// One crash: +5 discontent.
    void ReduceHappiness();

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Ref<engine::Object> Player;
};

}  // namespace game
