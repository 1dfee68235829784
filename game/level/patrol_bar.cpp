/*
 * Each frame with the engine running, adds to the fuel used and then checks both gauges. An empty
 * tank stops the engine, and updates return early while it stays off.
 */
#include "game/level/patrol_bar.h"

#include "engine/core/world.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/level_common.h"
#include "game/level/level_outcomes.h"

namespace game {

void PatrolBar::awake() { instance.claim(*this); }

// Looked up once, so the bus must already carry kPlayerTag; otherwise update() does nothing.
void PatrolBar::start() { Player = findPlayer(world()); }

void PatrolBar::ReduceHappiness() {
    if (HappinessSlider) HappinessSlider->setValue(HappinessSlider->value() + kCrashDiscontent);
}

void PatrolBar::update() {
    engine::VehicleController* vehicle = vehicleOf(Player.get());
    if (!vehicle || !vehicle->engineRunning()) return;
    LevelOutcomes* ui = LevelOutcomes::instance.get();

    if (engine::Slider* fuel = PatrolSlider.get()) {
        // Per displayed frame, by the time scale: an unfocused app barely drains.
        fuel->setValue(fuel->value() + world().time().timeScale);
        if (fuel->value() >= kEmptyTank) {
            fuel->setValue(kEmptyTank);
            vehicle->setThrottleInput(0.f);
            vehicle->stopEngine();
            if (ui) ui->outOfFuel();
        }
    }
    if (engine::Slider* gauge = HappinessSlider.get(); gauge && gauge->value() >= kDiscontentLimit) {
        // Leaving the gauge at 95 means one more crash (+5) reaches 100 and reports the loss
        // again.
        gauge->setValue(kLostDiscontent);
        if (ui) ui->discontentFull();
    }
}

}  // namespace game
